#!/usr/bin/env python3
"""Packs the game's assets for the web site in two packages (emscripten's file packager): the
first part, which the page loads before the game starts, and the rest, which streams in behind it.
Only the 1x image set goes in (a 2x/ subfolder stays out). Writes site.json: the site's version
(a hash of every file the site serves), its files (the service worker caches them) and the bytes
of each part."""
import argparse
import fnmatch
import hashlib
import json
import os
import shutil
import subprocess
import sys
import tempfile


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--assets", required=True)
    parser.add_argument("--first", required=True, help="patterns of the first part, one a line")
    parser.add_argument("--site", required=True)
    parser.add_argument("--packager", required=True)
    args = parser.parse_args()

    with open(args.first, encoding="utf-8") as f:
        patterns = [line.strip() for line in f if line.strip() and not line.startswith("#")]
    names = sorted(n for n in os.listdir(args.assets) if os.path.isfile(os.path.join(args.assets, n)))
    first = [n for n in names if any(fnmatch.fnmatchcase(n, p) for p in patterns)]
    rest = [n for n in names if n not in first]
    if "manifest.txt" not in first:
        sys.exit("package-assets: the asset folder has no manifest.txt")

    parts = {}
    with tempfile.TemporaryDirectory() as staging:
        for part, files in (("first", first), ("rest", rest)):
            folder = os.path.join(staging, part)
            os.mkdir(folder)
            for n in files:
                shutil.copy(os.path.join(args.assets, n), folder)
            data = os.path.join(args.site, f"assets-{part}.data")
            js = os.path.join(args.site, f"assets-{part}.js")
            subprocess.run([sys.executable, args.packager, data, "--preload", f"{folder}@/assets",
                            f"--js-output={js}", "--no-node"], check=True, stdout=subprocess.DEVNULL)
            parts[part] = {"files": len(files), "bytes": os.path.getsize(data)}

    # The page shows these before any package has arrived: the loading picture and the icons.
    for name, target in (("Main_screen_bg.jpg", "loading.jpg"), ("icon_64.png", "icon-64.png"),
                         ("icon_256.png", "icon-256.png"), ("icon_512.png", "icon-512.png")):
        shutil.copy(os.path.join(args.assets, name), os.path.join(args.site, target))

    served = sorted(n for n in os.listdir(args.site) if n != "site.json" and not n.startswith("."))
    digest = hashlib.sha256()
    for n in served:
        with open(os.path.join(args.site, n), "rb") as f:
            digest.update(n.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    site = {"version": digest.hexdigest()[:16], "files": served, "parts": parts}
    with open(os.path.join(args.site, "site.json"), "w", encoding="utf-8") as f:
        json.dump(site, f, indent=1)


if __name__ == "__main__":
    main()
