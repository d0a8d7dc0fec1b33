#!/usr/bin/env python3
"""Assembles the browser site from the compiled game and the host-built content.

    site.py --code DIR --assets DIR --art-src DIR --page DIR --boot FILE --out DIR
            --art-cache DIR --rsvg PATH [--pngquant PATH] [--zopflipng PATH --png-same PATH]
            --emscripten DIR --version V
            [--recipes DIR [--sound-as-recipes | --sound-pack PATH --sound-wavs DIR
            --music-quality Q]]

Writes into --out: the page (index.html, loader.js, the service worker sw.js, the web app
manifest, icons), the game (quib.js, quib.wasm), two file packages (boot.data with what the
loading screen needs, fetched before the game starts; rest.data with everything else, fetched
behind the loading screen), a gzip copy of every file for the server, and sizes.json (the
download by part). With --sound-as-recipes the sound goes as its recipes (the game synthesises them,
platform/audio/recipe_sound.h) instead of its Ogg files; without them, the music is packed
again at --music-quality.
"""

import argparse
import fnmatch
import gzip
import hashlib
import json
import os
import shutil
import subprocess
import threading
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

SOUND = (".wav", ".ogg")
FONTS = (".ttf", ".otf")


def parse_args():
    p = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    for name in ("code", "assets", "art-src", "page", "boot", "out", "art-cache", "rsvg",
                 "emscripten", "version"):
        p.add_argument("--" + name, required=True)
    p.add_argument("--pngquant", default="")
    p.add_argument("--zopflipng", default="")
    p.add_argument("--png-same", default="")
    p.add_argument("--zopfli", default="")
    for name in ("sound-pack", "sound-wavs", "recipes"):
        p.add_argument("--" + name, default="")
    p.add_argument("--music-quality", default="")
    p.add_argument("--sound-as-recipes", action="store_true")
    return p.parse_args()


def read_boot_list(path):
    """The glob patterns (relative to the asset folder) of the boot package."""
    with open(path, encoding="utf-8") as f:
        return [l.strip() for l in f if l.strip() and not l.lstrip().startswith("#")]


def asset_files(root):
    """Every content file under root, as paths relative to it, sorted."""
    out = []
    for dirpath, _, files in os.walk(root):
        for name in files:
            if name.startswith("."):
                continue
            out.append(os.path.relpath(os.path.join(dirpath, name), root))
    return sorted(out)


SQUEEZE = "q70-95-f0.3-s1"  # part of the cache key: a change of settings squeezes again
RECOMPRESS = "zopfli-i1-f0"


def unique_tmp(out, tag=""):
    """A temporary name beside out that no other thread or process of the build uses."""
    return "%s.%d-%d%s.tmp" % (out, os.getpid(), threading.get_ident(), tag)


def squeeze_png(src, cache, a):
    """A copy of src with its colours quantised (pngquant) and then recompressed losslessly
    (zopflipng, its pixels checked against the quantised picture's), kept in cache under its
    content hash; src itself when both are off or neither can make it smaller."""
    if not a.pngquant and not a.zopflipng:
        return src
    with open(src, "rb") as f:
        key = SQUEEZE if a.pngquant else ""
        key += RECOMPRESS if a.zopflipng else ""
        digest = hashlib.sha1(f.read() + key.encode()).hexdigest()
    out = os.path.join(cache, digest + ".png")
    if os.path.exists(out):
        return out
    if os.path.exists(out + ".same"):
        return src
    step = src
    # Names of this call's own: two pictures with the same content squeeze side by side.
    quantised, packed = unique_tmp(out, "q"), unique_tmp(out, "z")
    if a.pngquant:
        # Light dithering: flat art packs far smaller than with full dithering, and soft
        # gradients (glows, sunbursts) still show no bands. 98/99: the quality or the size
        # would not improve; the original goes on.
        r = subprocess.run([a.pngquant, "--quality", "70-95", "--floyd=0.3", "--speed", "1",
                            "--strip", "--force", "--skip-if-larger", "--output", quantised, src],
                           capture_output=True)
        if r.returncode == 0 and os.path.exists(quantised):
            step = quantised
    if a.zopflipng:
        # One pass of the stronger deflate over unfiltered rows (what a palette packs best
        # with): a tenth off the quantised art, a few seconds for the largest picture.
        r = subprocess.run([a.zopflipng, "-y", "--iterations=1", "--filters=0", step, packed],
                           capture_output=True)
        if r.returncode == 0 and os.path.exists(packed) and \
                os.path.getsize(packed) < os.path.getsize(step):
            same = subprocess.run([a.png_same, step, packed], capture_output=True, text=True)
            if same.returncode != 0:
                sys.exit("site: zopflipng changed the pixels of %s:\n%s" % (src, same.stderr))
            step = packed
    try:
        if step == src:
            open(out + ".same", "w").close()
            return src
        os.replace(step, out)
        return out
    finally:
        for tmp in (quantised, packed):
            if os.path.exists(tmp):
                os.remove(tmp)


def smaller_music(rel, src, a):
    """The music track rel packed again at the browser's quality from the host build's WAV,
    through the game's own sound packer (the same checks as every shipped sound), kept in the
    cache; src itself for effects, or when no quality is asked for."""
    if not a.music_quality or not rel.startswith("audio/") or not rel.endswith(".ogg"):
        return src
    stem = rel[len("audio/"):-len(".ogg")]
    recipe = os.path.join(a.recipes, stem + ".json")
    wav = os.path.join(a.sound_wavs, stem + ".wav")
    with open(recipe, "rb") as f:
        recipe_bytes = f.read()
    if json.loads(recipe_bytes).get("kind") != "music":
        return src
    if not os.path.exists(wav):
        sys.exit("site: %s has no synthesised WAV at %s" % (rel, wav))
    with open(wav, "rb") as f:
        digest = hashlib.sha1(f.read() + recipe_bytes + a.music_quality.encode()).hexdigest()
    out = os.path.join(a.art_cache, "music-" + digest + ".ogg")
    if not os.path.exists(out):
        tmp = unique_tmp(out)
        r = subprocess.run([a.sound_pack, "--music-quality", a.music_quality, recipe, wav,
                            tmp], capture_output=True, text=True)
        if r.returncode != 0:
            sys.exit("site: packing %s for the browser failed:\n%s" % (rel, r.stderr))
        os.replace(tmp, out)
    return out


def recipe_instead(rel, a):
    """The recipe that goes instead of sound file rel (audio/X.ogg -> its audio/X.json), as
    (relative path, source path); None when the sound is not shipped as its recipe."""
    if not a.sound_as_recipes or not rel.startswith("audio/") or not rel.endswith(".ogg"):
        return None
    stem = rel[len("audio/"):-len(".ogg")]
    recipe = os.path.join(a.recipes, stem + ".json")
    if not os.path.exists(recipe):
        sys.exit("site: %s has no recipe at %s" % (rel, recipe))
    return "audio/" + stem + ".json", recipe


def without_notes(recipe):
    """The recipe without its "about" notes (what a part is for; the synthesiser skips them),
    whitespace left out: the same sound, a quarter fewer bytes gzipped. A pattern may be
    named "about": the patterns' table is kept whole."""
    if isinstance(recipe, list):
        return [without_notes(v) for v in recipe]
    if not isinstance(recipe, dict):
        return recipe
    return {k: v if k == "patterns" else without_notes(v)
            for k, v in recipe.items() if not (k == "about" and isinstance(v, str))}


def stage(files, a, folder):
    """Copies files into folder (the PNGs squeezed, the music packed smaller); returns
    {relative path: staged path}."""
    os.makedirs(folder, exist_ok=True)

    def one(rel):
        src = os.path.join(a.assets, rel)
        instead = recipe_instead(rel, a)
        if instead:
            rel, src = instead
        elif rel.endswith(".png"):
            src = squeeze_png(src, a.art_cache, a)
        else:
            src = smaller_music(rel, src, a)
        dst = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        if instead:
            with open(src, encoding="utf-8") as f:
                recipe = without_notes(json.load(f))
            with open(dst, "w", encoding="utf-8") as f:
                json.dump(recipe, f, separators=(",", ":"), ensure_ascii=False)
        else:
            shutil.copyfile(src, dst)
        return rel, dst

    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        return dict(pool.map(one, files))


def package(emscripten, name, folder, out):
    """Makes NAME.data and NAME.js (its loader) from folder, mounted at /assets."""
    r = subprocess.run([sys.executable, os.path.join(emscripten, "tools", "file_packager.py"),
                        name + ".data", "--preload", folder + "@/assets",
                        "--js-output=" + name + ".js", "--no-node"],
                       cwd=out, capture_output=True, text=True)
    if r.returncode != 0:
        sys.exit("site: file_packager failed for %s:\n%s" % (name, r.stderr))


def gz_bytes(data):
    return gzip.compress(data, compresslevel=9, mtime=0)


def gz_served(path, zopfli):
    """The gzip file the server sends for path: zopfli's deflate when it is there (a plain
    gzip stream any browser reads, 4 % smaller than zlib's best; one pass, seconds for the
    whole site), else zlib's level 9."""
    if zopfli:
        r = subprocess.run([zopfli, "--i1", "-c", path], capture_output=True)
        if r.returncode != 0:
            sys.exit("site: zopfli failed on %s: %s" % (path, r.stderr.decode(errors="replace")))
        return r.stdout
    with open(path, "rb") as f:
        return gz_bytes(f.read())


def gz_size(path):
    with open(path, "rb") as f:
        return len(gz_bytes(f.read()))


def kind_of(rel):
    if rel.endswith(SOUND) or rel.startswith("audio/"):
        return "sound"
    if rel.endswith(FONTS):
        return "fonts"
    if rel.endswith(".png"):
        return "art"
    return "data"


def make_icons(rsvg, art_src, out, cache, a):
    """The home-screen icons: Quib on the loading screen's sunburst, cropped square."""
    with open(os.path.join(art_src, "loading", "backdrop.svg"), encoding="utf-8") as f:
        svg = f.read()
    head_end = svg.index(">", svg.index("<svg"))
    head = svg[:head_end]
    for attr in ("width", "height", "viewBox"):
        start = head.index(" %s=\"" % attr)
        stop = head.index("\"", start + len(attr) + 3)
        head = head[:start] + head[stop + 1:]
    # The maskable icon shows more of the sunburst around Quib, so that a launcher's round or
    # rounded mask (its safe zone: the middle 80 %) cuts only the backdrop.
    crops = [("icon-%d.png", "any", "160 830 760 760"),
             ("icon-maskable-%d.png", "maskable", "65 735 950 950")]
    icons = []
    with tempfile.TemporaryDirectory() as tmp:
        for pattern, purpose, box in crops:
            src = os.path.join(tmp, purpose + ".svg")
            with open(src, "w", encoding="utf-8") as f:
                f.write(head + ' width="512" height="512" viewBox="%s"' % box + svg[head_end:])
            for size in (192, 512):
                name = pattern % size
                raw = os.path.join(tmp, name)
                subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", raw, src], check=True)
                shutil.copyfile(squeeze_png(raw, cache, a), os.path.join(out, name))
                icons.append({"src": name, "sizes": "%dx%d" % (size, size), "type": "image/png",
                              "purpose": purpose})
    return icons


def main():
    a = parse_args()
    out = a.out
    for entry in os.listdir(out) if os.path.isdir(out) else []:
        path = os.path.join(out, entry)
        if entry == "code":
            continue
        shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)
    os.makedirs(out, exist_ok=True)
    os.makedirs(a.art_cache, exist_ok=True)

    files = asset_files(a.assets)
    patterns = read_boot_list(a.boot)
    boot = [f for f in files if any(fnmatch.fnmatch(f, p) for p in patterns)]
    rest = [f for f in files if f not in set(boot)]
    for p in patterns:
        if not any(fnmatch.fnmatch(f, p) for f in files):
            sys.exit("site: the boot list names %s, which the content lacks" % p)

    with tempfile.TemporaryDirectory() as tmp:
        staged = {}
        staged.update(stage(boot, a, os.path.join(tmp, "boot")))
        staged.update(stage(rest, a, os.path.join(tmp, "rest")))
        # The page's own splash shows the game's logo before the game draws.
        shutil.copyfile(staged["art/loading/logo.png"], os.path.join(out, "logo.png"))
        package(a.emscripten, "boot", os.path.join(tmp, "boot"), out)
        package(a.emscripten, "rest", os.path.join(tmp, "rest"), out)
        parts = {"art": 0, "sound": 0, "fonts": 0, "data": 0}
        for rel, path in staged.items():
            parts[kind_of(rel)] += gz_size(path)
        content = hashlib.sha256()
        for rel in sorted(staged):
            with open(staged[rel], "rb") as f:
                content.update(rel.encode() + b"\0" + hashlib.sha256(f.read()).digest())

    for name in ("quib.js", "quib.wasm"):
        shutil.copyfile(os.path.join(a.code, name), os.path.join(out, name))
        with open(os.path.join(out, name), "rb") as f:
            content.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    for name in sorted(os.listdir(a.page)):
        with open(os.path.join(a.page, name), "rb") as f:
            content.update(name.encode() + b"\0" + hashlib.sha256(f.read()).digest())
    build = content.hexdigest()[:12]

    icons = make_icons(a.rsvg, a.art_src, out, a.art_cache, a)
    manifest = {
        "id": "./", "name": "Quib", "short_name": "Quib",
        "description": "Look after Quib, a pet cat who lives in a small house.",
        "start_url": "./", "scope": "./", "display": "standalone", "orientation": "portrait",
        "background_color": "#FFE8CC", "theme_color": "#FF7A59", "icons": icons,
    }
    with open(os.path.join(out, "manifest.webmanifest"), "w", encoding="utf-8") as f:
        json.dump(manifest, f, indent=2)

    for name in sorted(os.listdir(a.page)):
        src = os.path.join(a.page, name)
        with open(src, encoding="utf-8") as f:
            text = f.read()
        text = text.replace("@VERSION@", a.version).replace("@BUILD@", build)
        text = text.replace("@REST_SIZE@", str(os.path.getsize(os.path.join(out, "rest.data"))))
        with open(os.path.join(out, name), "w", encoding="utf-8") as f:
            f.write(text)

    # The service worker keeps every file of this build for offline play.
    served = sorted(n for n in os.listdir(out) if n not in ("code", "sw.js", "sizes.json"))
    sw_path = os.path.join(out, "sw.js")
    with open(sw_path, encoding="utf-8") as f:
        sw = f.read()
    with open(sw_path, "w", encoding="utf-8") as f:
        f.write(sw.replace("@FILES@", json.dumps(["./"] + served)))

    sizes = {"build": build, "files": {}}
    total = 0
    names = [n for n in sorted(os.listdir(out))
             if not os.path.isdir(os.path.join(out, n)) and n != "sizes.json"]
    with ThreadPoolExecutor(max_workers=min(8, os.cpu_count() or 2)) as pool:
        packed = dict(zip(names, pool.map(lambda n: gz_served(os.path.join(out, n), a.zopfli),
                                          names)))
    for name in names:
        path = os.path.join(out, name)
        with open(path, "rb") as f:
            raw = f.read()
        data = packed[name]
        if len(data) < 0.95 * len(raw):  # the server sends the smaller one
            with open(path + ".gz", "wb") as f:
                f.write(data)
        else:
            data = raw
        sizes["files"][name] = {"bytes": len(raw), "gzip": len(data)}
        total += len(data)
    code = sum(sizes["files"][n]["gzip"] for n in ("quib.js", "quib.wasm"))
    page = total - code - sizes["files"]["boot.data"]["gzip"] - sizes["files"]["rest.data"]["gzip"]
    sizes["gzip_total"] = total
    sizes["boot_gzip"] = (code + page + sizes["files"]["boot.data"]["gzip"])
    sizes["parts"] = {"code": code, "page": page, **parts}
    with open(os.path.join(out, "sizes.json"), "w", encoding="utf-8") as f:
        json.dump(sizes, f, indent=2)
    mb = lambda n: "%.2f MB" % (n / 1e6)
    print("site: %s, %s gzipped (code %s, art %s, sound %s, fonts %s, other data %s, page %s)"
          % (build, mb(total), mb(code), mb(parts["art"]), mb(parts["sound"]),
             mb(parts["fonts"]), mb(parts["data"]), mb(page)))


if __name__ == "__main__":
    main()
