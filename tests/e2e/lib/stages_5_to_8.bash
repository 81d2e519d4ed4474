# The script lines of a play through stages 5 to 8, from the level map scrolled to tile 5 (where
# stages_1_to_4_script ends) back to the map with every tile open: pizza 4 picked, made and baked.
# stages_6_to_8_script N makes pizza N from its pick in the picker. Screenshots go to $shots.
# Sourced, not run (whole_game.sh, and the browser test plays the same lines with a pointer).
# shellcheck disable=SC2154  # $shots comes from the sourcing script
stages_5_to_8_script() {
    cat <<SCRIPT
# ---- stage 5: the map has scrolled to tile 5
wait 2
tap 495 400
wait 1.5
screenshot $shots/stage5_page_0.png
tap 960 250
wait 1.1
screenshot $shots/stage5_page_1.png
tap 960 250
wait 1.1
screenshot $shots/stage5_page_2.png
tap 960 250
wait 1.1
screenshot $shots/stage5_page_3.png
# back two pages to pizzas 3 and 4; pizza 4 is on the right
tap 75 250
wait 1.1
tap 75 250
wait 1.1
tap 734 260
SCRIPT
    stages_6_to_8_script 4
}

# Stages 6 to 8 for pizza $1, from its pick in the picker (the fade to stage 6 running) back to the
# level map; screenshots are named after the pizza.
stages_6_to_8_script() {
    local n=$1
    cat <<SCRIPT
# ---- stage 6: built with the fade; the bowl is in at 2 s, the board at 4 s
wait 4.5
screenshot $shots/pizza${n}_stage6_dough_in_bowl.png
drag 280 223 666 262 0.5
wait 2.1
screenshot $shots/pizza${n}_stage6_before_rolling.png
tap 672 272
wait 4
screenshot $shots/pizza${n}_stage6_rolling.png
wait 6.5
screenshot $shots/pizza${n}_stage6_rolled.png
wait 0.7
SCRIPT
    # Pizza 1 stays round: no cutter.
    if [[ $n != 1 ]]; then
        echo "tap 957 452"
    fi
    cat <<SCRIPT
wait 1.6
screenshot $shots/pizza${n}_stage6_cut.png
tap 512 536
keys
# ---- stage 7: the map scrolls from the first page to tile 7's, 1 s after it is built, in 3 s
wait 5
tap 495 400
wait 1.5
screenshot $shots/pizza${n}_stage7_plain.png
# the eight toppings, kinds 2 to 9, in the arc from the left over the top to the right
tap 144 219
tap 196 371
tap 309 470
tap 469 516
wait 0.5
screenshot $shots/pizza${n}_stage7_four_toppings.png
tap 645 507
tap 783 468
tap 892 373
tap 921 246
wait 0.3
screenshot $shots/pizza${n}_stage7_complete.png
# the ninth button tap of the run asks for the ad; the board and the cloth change too
tap 144 219
tap 954 100
tap 133 63
# the Next button grows in 2.5 to 3.5 s after the eighth topping
wait 3.5
screenshot $shots/pizza${n}_stage7_next_button.png
tap 200 650
keys
# ---- stage 8: the map scrolls to tile 8's page, 1 s after it is built, in 3.5 s
wait 6
tap 495 400
wait 1.5
screenshot $shots/pizza${n}_stage8_start.png
# open the door, put the pizza in, start the oven
tap 649 568
wait 1.1
tap 529 205
wait 1.1
screenshot $shots/pizza${n}_stage8_in_oven.png
tap 890 551
wait 2
screenshot $shots/pizza${n}_stage8_closed.png
wait 7
screenshot $shots/pizza${n}_stage8_baking.png
# the oven has baked for 16 s after a 1 s wait: open it and take the pizza out
wait 8.2
tap 898 493
wait 1.1
tap 669 555
wait 2.6
screenshot $shots/pizza${n}_stage8_out.png
tap 900 650
wait 1.5
tree
keys
SCRIPT
}

