#!/usr/bin/env python3
"""Packs the game's assets for the web site (emscripten's file packager) in the parts of parts.txt,
once for each image set: the design-size images (assets-PART.data), and the 2x set
(assets-PART-2x.data: each image's 2x file where it has one, in /assets/2x, else its design-size
file). A page downloads the parts of one set only. Writes site.json: the site's version (a hash of
every file the site serves), the page's own files (the service worker caches them and one set's
parts), each set's parts in streaming order (files, bytes, a file whose presence says the part is
in), and the parts the map and each stage need."""
import argparse
import fnmatch
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile


def read_parts(path):
    """[(part name, [patterns])] in file order; a heading is "[first]" or "[stage N]"."""
    parts = []
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, 1):
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                parts.append((line[1:-1].replace(" ", "-"), []))
            elif not parts:
                sys.exit(f"package-assets: {path}:{number}: a pattern before the first [part] heading")
            else:
                parts[-1][1].append(line)
    if not parts or parts[0][0] != "first":
        sys.exit(f"package-assets: {path} must start with the [first] part")
    return parts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--parts", required=True, help="the parts and their patterns (parts.txt)")
    parser.add_argument("--site", required=True)
    parser.add_argument("--packager", required=True)
    args = parser.parse_args()

    parts = read_parts(args.parts)
    names = sorted(n for n in os.listdir(args.assets) if os.path.isfile(os.path.join(args.assets, n)))
    if "manifest.txt" not in names:
        sys.exit("package-assets: the asset folder has no manifest.txt")
    takes = lambda patterns, n: any(fnmatch.fnmatchcase(n, p) for p in patterns)
    part_of = {}
    for n in names:
        owner = next((part for part, patterns in parts if takes(patterns, n)), None)
        if owner is None:
            sys.exit(f"package-assets: {n} belongs to no part of {args.parts}")
        part_of[n] = owner
    if part_of["manifest.txt"] != "first":
        sys.exit("package-assets: manifest.txt must be in the first part")
    # The map and each stage ("map", "1" to "8") need the first part and every part holding a file
    # their patterns take.
    needs = {}
    for part, patterns in parts[1:]:
        held = {part_of[n] for n in names if takes(patterns, n)} | {"first"}
        needs[part.removeprefix("stage-")] = [p for p, _ in parts if p in held]

    # Parts of an earlier build (other names) must not linger in the site, nor in its version.
    for n in os.listdir(args.site):
        if n.startswith("assets-") and n.endswith((".data", ".js")):
            os.remove(os.path.join(args.site, n))
    doubled = os.path.join(args.assets, "2x")
    sets = {}
    with tempfile.TemporaryDirectory() as staging:
        for image_set, suffix in (("1", ""), ("2", "-2x")):
            listed = []
            for part, _ in parts:
                files = [n for n in names if part_of[n] == part]
                folder = os.path.join(staging, part + suffix)
                os.makedirs(os.path.join(folder, "2x") if image_set == "2" else folder)
                probe = None
                for n in files:
                    if image_set == "2" and os.path.isfile(os.path.join(doubled, n)):
                        shutil.copy(os.path.join(doubled, n), os.path.join(folder, "2x"))
                        probe = probe or f"/assets/2x/{n}"
                    else:
                        shutil.copy(os.path.join(args.assets, n), folder)
                        probe = probe or f"/assets/{n}"
                base = f"assets-{part}{suffix}"
                data = os.path.join(args.site, base + ".data")
                subprocess.run([sys.executable, args.packager, data, "--preload", f"{folder}@/assets",
                                f"--js-output={os.path.join(args.site, base + '.js')}", "--no-node"],
                               check=True, stdout=subprocess.DEVNULL)
                listed.append({"name": part, "data": base + ".data", "js": base + ".js", "files": len(files),
                               "bytes": os.path.getsize(data), "probe": probe})
            sets[image_set] = listed

    # The page shows these before any part has arrived: the loading picture and the icons.
    for name, target in (("Main_screen_bg.jpg", "loading.jpg"), ("icon_64.png", "icon-64.png"),
                         ("icon_256.png", "icon-256.png"), ("icon_512.png", "icon-512.png")):
        shutil.copy(os.path.join(args.assets, name), os.path.join(args.site, target))

    served = sorted(n for n in os.listdir(args.site) if n != "site.json" and not n.startswith("."))
    digest = hashlib.sha256()
    for n in served:
        with open(os.path.join(args.site, n), "rb") as f:
            digest.update(n.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    packaged = {p[key] for listed in sets.values() for p in listed for key in ("data", "js")}
    site = {"version": digest.hexdigest()[:16], "files": [n for n in served if n not in packaged],
            "sets": sets, "needs": needs}
    with open(os.path.join(args.site, "site.json"), "w", encoding="utf-8") as f:
        json.dump(site, f, indent=1)


if __name__ == "__main__":
    main()
