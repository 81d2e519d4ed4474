#!/usr/bin/env bash
# The APK packaging test: what of the app's packaging can be proven without
# the Android SDK, with Debian's Android tools. The manifest (with what
# Gradle's manifest merger would add: package, version, uses-sdk) is linked
# against Android's framework resources; the activity is compiled against
# stand-ins for the Android and SDL classes it uses (the Android ones checked
# against Android's published API list), dexed, packed with the launcher
# icons and the generated assets, aligned, signed with a throwaway key made
# here and verified; `aapt dump badging` must show what a launcher and a store
# read. The APK is not runnable: it has no native libraries and no SDL classes.
# Usage: package.sh SOURCE_DIR ASSET_GENERATOR ASSET_DIR WORK_DIR
set -euo pipefail
src=$(realpath "$1")
generator=$2
assets=$3
work=$(realpath -m "$4")
here=$src/tests/android
app=$src/android/app
framework=/usr/share/android-framework-res/framework-res.apk
dexer_classpath=/usr/share/java/com.android.tools.build.builder.jar:/usr/share/java/guava.jar

fail() {
  echo "package test: $*" >&2
  exit 1
}

rm -rf "$work"
mkdir -p "$work"/{res,gen,stand-ins,classes,dex}

# What Gradle's manifest merger adds, from the same places Gradle reads.
gradle_value() { sed -n "s/^ *$1 '*\([^' ]*\)'*$/\1/p" "$app/build.gradle" | head -n 1; }
pin() { sed -n "s/^$1=//p" "$src/android/dependencies.properties"; }
package=$(gradle_value applicationId)
version_code=$(gradle_value versionCode)
version_name=$(gradle_value versionName)
min_sdk=$(pin sdk.min)
target_sdk=$(pin sdk.target)
for value in "$package" "$version_code" "$version_name" "$min_sdk" "$target_sdk"; do
  [ -n "$value" ] || fail "cannot read the application id, version and SDK levels from android/"
done
sed -e "s|<manifest |<manifest package=\"$package\" android:versionCode=\"$version_code\" android:versionName=\"$version_name\" |" \
  -e "s|^\( *\)<application|\1<uses-sdk android:minSdkVersion=\"$min_sdk\" android:targetSdkVersion=\"$target_sdk\" />\n\1<application|" \
  "$app/src/main/AndroidManifest.xml" >"$work/AndroidManifest.xml"

# The launcher icons, then the resources and the game's assets, as the APK carries them.
"$generator" --android-res "$work/res" >/dev/null
mkdir -p "$work/assets"
cp -r "$assets"/. "$work/assets/"
aapt package -f -M "$work/AndroidManifest.xml" -S "$app/src/main/res" -S "$work/res" --auto-add-overlay \
  -I "$framework" -A "$work/assets" -J "$work/gen" -F "$work/unaligned.apk"

# Android's API list, once per version of the source package.
frameworks=$("$src/scripts/deb-source" --download-only android-platform-frameworks-base)
api=$frameworks/api-current.txt
if [ ! -s "$api" ]; then
  tar -xJf "$frameworks"/*.orig.tar.xz -O api/current.txt >"$api.tmp"
  mv "$api.tmp" "$api"
fi

# The stand-ins, checked; then the activity against them (Java 7: what the dexer reads).
mapfile -t stand_ins < <(find "$here/stand-ins" -name '*.java')
javac -Xlint:-options --release 7 -d "$work/stand-ins" "${stand_ins[@]}"
java "$here/ApiCheck.java" "$api" "$work/stand-ins"
javac -Xlint:all -Xlint:-options -Werror --release 7 -cp "$work/stand-ins" -d "$work/classes" \
  "$app/src/main/java/org/pizzakitchen/game/AppActivity.java" "$(find "$work/gen" -name R.java)"
java -cp "$dexer_classpath" com.android.dx.command.Main --dex --output="$work/dex/classes.dex" "$work/classes"
(cd "$work/dex" && aapt add "$work/unaligned.apk" classes.dex >/dev/null)

zipalign -f 4 "$work/unaligned.apk" "$work/aligned.apk"
zipalign -c 4 "$work/aligned.apk"

# A throwaway key with a throwaway password, made for this run only.
password=$(head -c 18 /dev/urandom | base64)
export PIZZA_TEST_KEY_PASSWORD=$password
keytool -genkeypair -keystore "$work/throwaway.keystore" -storetype PKCS12 -alias throwaway \
  -storepass:env PIZZA_TEST_KEY_PASSWORD -keyalg RSA -keysize 2048 -validity 1 \
  -dname "CN=Pizza Kitchen packaging test" 2>/dev/null
apksigner sign --ks "$work/throwaway.keystore" --ks-pass env:PIZZA_TEST_KEY_PASSWORD \
  --out "$work/pizza.apk" "$work/aligned.apk"
apksigner verify --verbose "$work/pizza.apk" >"$work/verify.txt" || { cat "$work/verify.txt"; fail "apksigner verify failed"; }
grep -q '^Verified using v2 scheme (APK Signature Scheme v2): true' "$work/verify.txt" || fail "not signed with v2"

# What a launcher and a store read.
aapt dump badging "$work/pizza.apk" >"$work/badging.txt"
expect() {
  grep -q -- "$1" "$work/badging.txt" || { cat "$work/badging.txt"; fail "aapt dump badging shows no $1"; }
}
expect "^package: name='$package' versionCode='$version_code' versionName='$version_name'"
expect "^sdkVersion:'$min_sdk'"
expect "^targetSdkVersion:'$target_sdk'"
expect "^launchable-activity: name='$package.AppActivity'"
expect "^  uses-gl-es: '0x20000'"
# The adaptive icon where the launcher takes one, the square and round pictures in each density otherwise.
expect "^application: label='Pizza Kitchen' icon='res/mipmap-anydpi-v26/ic_launcher.xml'"
for density in 160 240 320 480 640; do
  expect "^application-icon-$density:'res/mipmap-anydpi-v26/ic_launcher.xml'"
done
aapt list "$work/pizza.apk" >"$work/list.txt"
entries=(classes.dex assets/manifest.txt res/mipmap-anydpi-v26/ic_launcher.xml res/mipmap-anydpi-v26/ic_launcher_round.xml)
for density in mdpi hdpi xhdpi xxhdpi xxxhdpi; do
  for icon in ic_launcher ic_launcher_round ic_launcher_background ic_launcher_foreground; do
    entries+=("res/mipmap-$density-v4/$icon.png")
  done
done
for entry in "${entries[@]}"; do
  grep -qx "$entry" "$work/list.txt" || fail "the APK holds no $entry"
done
packed=$(grep -c '^assets/' "$work/list.txt")
generated=$(find "$assets" -type f | wc -l)
[ "$packed" -eq "$generated" ] || fail "$packed assets packed of the $generated generated"
dexdump "$work/dex/classes.dex" >"$work/dex.txt"
grep -q "Class descriptor  : 'Lorg/pizzakitchen/game/AppActivity;'" "$work/dex.txt" || fail "classes.dex holds no AppActivity"
echo "package test: $work/pizza.apk signed and verified, $packed assets, launcher icons in 5 densities"
