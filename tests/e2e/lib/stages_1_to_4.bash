# The script lines of a play from a fresh install through stages 1 to 4, each stage left through
# the settings panel's home button; it ends on the level map with "pizza_level" = 5, scrolling to
# tile 5's page. Screenshots go to $shots. Sourced, not run.
# shellcheck disable=SC2154,SC2034  # $shots comes from, stages_1_to_4_shots goes to, the sourcing script
stages_1_to_4_script() {
    cat <<SCRIPT
wait 0.5
tap 695 225
wait 1.5
# ---- stage 1
tap 495 400
wait 1.5
drag 990 198 565 259 0.5
drag 155 110 565 259 0.5
drag 863 128 565 259 0.5
drag 257 482 565 259 0.5
drag 56 201 565 259 0.5
drag 151 359 565 259 0.5
wait 4
tap 150 720
wait 2.5
# ---- stage 2
tap 495 400
wait 1.5
drag 280 339 284 223 0.5
drag 140 545 284 223 0.5
drag 484 338 284 223 0.5
drag 478 542 284 223 0.5
drag 98 341 284 223 0.5
drag 310 541 284 223 0.5
wait 6.5
tap 794 100
wait 4
# ---- stage 3: the map has scrolled to tile 3
tap 495 400
wait 1.5
# the tomato travels to the cutting place; the knife is dragged onto it
tap 450 533
wait 5.1
drag 141 125 511 141 0.5
wait 0.5
screenshot $shots/stage3_tomato_cut.png
wait 5.6
# the cheese is grated on its own
tap 913 520
wait 6.5
screenshot $shots/stage3_cheese_grated.png
wait 4.6
# the knife may be dragged from anywhere once an ingredient waits
tap 605 522
wait 5.1
drag 300 400 511 141 0.5
wait 6.1
tap 678 460
wait 5.5
screenshot $shots/stage3_egg_cracking.png
wait 5.6
tap 756 525
wait 5.1
drag 149 125 511 141 0.5
wait 6.1
tap 536 476
wait 5.1
drag 149 125 511 141 0.5
# the onion is the sixth: particles at 4.5 s, the panel fans out at 7.5 s
wait 5
screenshot $shots/stage3_complete.png
wait 4
tap 180 700
# ---- stage 4: the map scrolls to tile 4's page, 1 s after it is built, in 1 s
wait 3.5
tap 495 400
wait 3.5
drag 683 128 444 160 0.5
wait 2
screenshot $shots/stage4_yeast.png
wait 4.6
drag 683 128 444 160 0.5
wait 4
screenshot $shots/stage4_flour.png
wait 6.6
drag 683 128 444 160 0.5
wait 3
screenshot $shots/stage4_oil.png
wait 5.6
drag 683 128 444 160 0.5
wait 2
screenshot $shots/stage4_salt.png
wait 4.6
drag 683 128 444 160 0.5
wait 2
screenshot $shots/stage4_water.png
wait 4.6
drag 683 128 444 160 0.5
wait 2.5
screenshot $shots/stage4_mixing.png
# the panel fans out 7 s after the mixing step
wait 5.5
screenshot $shots/stage4_complete.png
tap 180 700
wait 2.5
SCRIPT
}

# The screenshots stages_1_to_4_script takes.
stages_1_to_4_shots=(stage3_tomato_cut stage3_cheese_grated stage3_egg_cracking stage3_complete stage4_yeast
    stage4_flour stage4_oil stage4_salt stage4_water stage4_mixing stage4_complete)
