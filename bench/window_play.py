#!/usr/bin/env python3
"""Plays the real window under Xvfb and times it from outside.

For each run: launch to the first frame of the boot scene, the loading bar's presents before
it, the CPU the process takes while the title menu sits still, and the longest frames in a
short piece of play (Continue from a save in the bathroom, the key in the toilet, then out
through scene 1 into the street). Prints each run and the medians.

Needs Xvfb and xdotool (apt-get install xvfb xdotool). The frame times come from the game's
own frame log (MW_FRAME_LOG); the CPU time from /proc.

    bench/window_play.py [--binary build/marrowdeep] [--renderer software|default|opengl] [--runs 3]
                         [--launch-only] [--system-audio] [--art DIR|generated]

--launch-only stops each run at the boot scene's first frame (launch figures alone, quick to
repeat); --art DIR plays with the images and sounds of DIR (graphics/1x, sfx, music) over the
game's own data; --art generated makes such a folder first: a PNG for every animation strip
and backdrop the game names, four frames wide, and a sound of its length for every sound
(Ogg Vorbis through libsndfile where it is installed, else WAV under the same names).
"""
import argparse
import ctypes
import ctypes.util
import math
import os
import random
import struct
import shutil
import statistics
import subprocess
import sys
import tempfile
import time
import wave
import xml.etree.ElementTree as ET
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)
BOOT_SCENE, TITLE_SCENE, STREET_SCENE = 112, 31, 18
CLK_TCK = os.sysconf("SC_CLK_TCK")

# In the 960x640 window (twice the stage): Continue into the bathroom, the key in the toilet,
# back, left into scene 1 and on out into the street, a little way down it.
PLAY = (
    ("click", 480, 504, 3.0),  # Continue
    ("click", 820, 452, 1.0),  # the toilet
    ("click", 480, 340, 0.5),  # the key
    ("click", 872, 584, 1.0),  # back
    ("walk", 1.3, 0.3),        # into scene 1
    ("walk", 1.6, 3.0),        # into the street
    ("walk", 1.0, 2.0),
)

# headless: from the boot to the key in the toilet and back into the bathroom, which autosaves
SAVE_SCRIPT_LINES = 57


def make_save(binary, folder):
    """Plays the start of the story headless so that Continue lands in the bathroom."""
    with open(os.path.join(ROOT, "tests/scenarios/full_game.scn")) as f:
        head = "".join(f.readlines()[:SAVE_SCRIPT_LINES])
    script = os.path.join(folder, "to_save.scn")
    with open(script, "w") as f:
        f.write(head)
    saves = os.path.join(folder, "saves")
    os.makedirs(saves)
    subprocess.run([binary, "--script", script, "--save-dir", saves], check=True, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL)
    return saves


def write_png(path, w, h, seed):
    """An RGBA picture: diagonal bands in the seed's colours, opaque inside a see-through
    border, so that it compresses and blends as art does."""
    rnd = random.Random(seed)
    colours = [bytes((rnd.randrange(256), rnd.randrange(256), rnd.randrange(256), 255)) for _ in range(4)]
    band = b"".join(colours[(x // 6) % 4] for x in range(w + 24))
    clear = b"\0\0\0\0"
    rows = []
    for y in range(h):
        if y < 2 or y >= h - 2:
            rows.append(b"\0" + clear * w)
        else:
            shift = 4 * (y % 24)
            rows.append(b"\0" + clear * 2 + band[shift + 8:shift + 4 * (w - 2)] + clear * 2)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b""))


class SoundWriter:
    """Stereo 44.1 kHz sounds: Ogg Vorbis through libsndfile when it is there, else WAV."""
    RATE = 44100

    def __init__(self):
        name = ctypes.util.find_library("sndfile")
        self.lib = ctypes.CDLL(name) if name else None

    def write(self, path, seconds, tone):
        frames = max(1, int(seconds * self.RATE))
        second = b"".join(struct.pack("<hh", v, v) for v in
                          (int(8000 * math.sin(2 * math.pi * tone * i / self.RATE)) for i in range(self.RATE)))
        pcm = (second * (frames // self.RATE + 1))[:frames * 4]  # a whole number of periods a second
        if self.lib and self.write_ogg(path, frames, bytes(pcm)):
            return
        with wave.open(path, "wb") as w:
            w.setnchannels(2)
            w.setsampwidth(2)
            w.setframerate(self.RATE)
            w.writeframes(bytes(pcm))

    def write_ogg(self, path, frames, pcm):
        class Info(ctypes.Structure):
            _fields_ = [("frames", ctypes.c_int64), ("samplerate", ctypes.c_int), ("channels", ctypes.c_int),
                        ("format", ctypes.c_int), ("sections", ctypes.c_int), ("seekable", ctypes.c_int)]
        info = Info(0, self.RATE, 2, 0x200000 | 0x0060, 0, 0)  # SF_FORMAT_OGG | SF_FORMAT_VORBIS
        lib = self.lib
        lib.sf_open.restype = ctypes.c_void_p
        lib.sf_open.argtypes = [ctypes.c_char_p, ctypes.c_int, ctypes.POINTER(Info)]
        lib.sf_writef_short.restype = ctypes.c_int64
        lib.sf_writef_short.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_short), ctypes.c_int64]
        lib.sf_close.argtypes = [ctypes.c_void_p]
        handle = lib.sf_open(path.encode(), 0x20, ctypes.byref(info))  # SFM_WRITE
        if not handle:
            return False
        written, step = 0, 4096  # in pieces: one long write can crash the Vorbis encoder
        for at in range(0, frames, step):
            n = min(step, frames - at)
            buf = (ctypes.c_short * (n * 2)).from_buffer_copy(pcm, at * 4)
            written += lib.sf_writef_short(handle, buf, n)
        lib.sf_close(handle)
        return written == frames


def make_art(folder):
    """Art for every image and sound the game's data names, under folder/graphics/1x, sfx, music."""
    data = os.path.join(ROOT, "assets", "data")
    graphics = os.path.join(folder, "graphics", "1x")
    for part in (graphics, os.path.join(folder, "sfx"), os.path.join(folder, "music")):
        os.makedirs(part, exist_ok=True)
    res = ET.parse(os.path.join(data, "resources.xml")).getroot()
    for t in res.iter("actortype"):
        sprite = t.get("sprite", t.get("id"))
        w, h = max(1, int(float(t.get("width", 32)))), max(1, int(float(t.get("height", 32))))
        frames = 4 if w <= 160 else 1  # a strip of frames side by side; a large piece is one
        for n in range(max(1, len(t.findall("animation")))):
            write_png(os.path.join(graphics, f"sprite-{sprite}-{n}.png"), w * frames, h, f"{sprite}-{n}")
    sizes = {}
    for name in os.listdir(data):
        if name.startswith("scene-") and name.endswith(".xml"):
            scene = ET.parse(os.path.join(data, name)).getroot()
            if scene.get("background"):
                sizes[scene.get("background")] = (int(float(scene.get("width", 480))), int(float(scene.get("height", 320))))
    for b in res.iter("background"):
        w, h = sizes.get(b.get("id"), (480, 320))
        for n in range(int(b.get("frames", 1))):
            write_png(os.path.join(graphics, f"background-{b.get('id')}-{n}.png"), w, h, f"b{b.get('id')}-{n}")
    writer = SoundWriter()
    for snd in res.iter("sound"):
        part = "music" if snd.get("type") == "music" else "sfx"
        seconds = float(snd.get("duration", 1000)) / 1000.0
        writer.write(os.path.join(folder, part, f"sound-{snd.get('id')}.ogg"), seconds, 220 + int(snd.get("id")) % 400)
    return folder


def with_art(art, folder):
    """An assets folder of the game's own data with the art of `art` beside it."""
    data = os.path.join(folder, "assets")
    os.makedirs(data)
    os.symlink(os.path.join(ROOT, "assets", "data"), os.path.join(data, "data"))
    for part in ("graphics", "sfx", "music"):
        if os.path.isdir(os.path.join(art, part)):
            os.symlink(os.path.abspath(os.path.join(art, part)), os.path.join(data, part))
    return data


class Xvfb:
    def __enter__(self):
        r, w = os.pipe()
        self.proc = subprocess.Popen(["Xvfb", "-displayfd", str(w), "-screen", "0", "1280x1024x24", "-nolisten", "tcp"],
                                     pass_fds=(w,), stderr=subprocess.DEVNULL)
        os.close(w)
        with os.fdopen(r) as f:
            self.display = ":" + f.readline().strip()
        return self

    def __exit__(self, *exc):
        self.proc.terminate()
        self.proc.wait()


class Log:
    """Reads the frame log as it grows."""

    def __init__(self, path):
        self.path, self.pos, self.loads, self.frames = path, 0, [], []

    def poll(self):
        if not os.path.exists(self.path):
            return
        with open(self.path) as f:
            f.seek(self.pos)
            while True:
                line = f.readline()
                if not line.endswith("\n"):
                    break
                self.pos = f.tell()
                w = line.split()
                if w[0] == "load":
                    self.loads.append((float(w[1]), int(w[2]), int(w[3])))
                elif w[0] == "frame":
                    self.frames.append((float(w[1]), float(w[2]), int(w[3]), int(w[4])))

    def wait_for_scene(self, scene, timeout):
        end = time.monotonic() + timeout
        while time.monotonic() < end:
            self.poll()
            for i, fr in enumerate(self.frames):
                if fr[3] == scene:
                    return i
            time.sleep(0.02)
        raise RuntimeError(f"scene {scene} never showed")


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLK_TCK  # utime + stime


def xdo(display, *args):
    subprocess.run(["xdotool", *args], env={**os.environ, "DISPLAY": display}, check=True, stdout=subprocess.PIPE)


def find_window(display):
    for _ in range(100):
        r = subprocess.run(["xdotool", "search", "--name", "Marrowdeep"], env={**os.environ, "DISPLAY": display},
                           stdout=subprocess.PIPE, text=True)
        if r.stdout.split():
            return r.stdout.split()[0]
        time.sleep(0.05)
    raise RuntimeError("no window")


def longest_frames(frames, first, last):
    """The longest frame in frames[first:last] (from its start to the next one's), leaving out
    each scene's first frame; the same with them; and the longest work (a frame's time before
    its sleep), again without the scenes' first frames."""
    worst, worst_any, work = 0.0, 0.0, 0.0
    for j in range(max(first, 1), last - 1):
        length = frames[j + 1][0] - frames[j][0]
        worst_any = max(worst_any, length)
        if frames[j][3] == frames[j - 1][3]:
            worst = max(worst, length)
            work = max(work, frames[j][1])
    return worst, worst_any, work


def slowest(frames, first, count=5):
    """The frames with the most work after `first`, with their scene and time since `first`."""
    rows = sorted(range(max(first, 1), len(frames)), key=lambda i: -frames[i][1])[:count]
    return ", ".join(f"{frames[i][1]:.1f} ms in {frames[i][3]} at +{(frames[i][0] - frames[first][0]) / 1000:.2f} s"
                     + (" (its first)" if frames[i][3] != frames[i - 1][3] else "") for i in rows)


def one_run(args, saves, idle_s, run):
    with Xvfb() as x, tempfile.TemporaryDirectory() as tmp:
        save_dir = os.path.join(tmp, "saves")
        shutil.copytree(saves, save_dir)
        log_path = os.path.join(args.log_dir or tmp, f"frames-{run}.log")
        env = {**os.environ, "DISPLAY": x.display, "MW_FRAME_LOG": log_path, "SDL_AUDIODRIVER": "dummy"}
        if args.system_audio:
            env.pop("SDL_AUDIODRIVER")
        env.pop("SDL_VIDEODRIVER", None)
        env.pop("SDL_RENDER_DRIVER", None)
        if args.renderer != "default":
            env["SDL_RENDER_DRIVER"] = args.renderer
        log = Log(log_path)
        t0 = time.monotonic() * 1000.0
        command = [args.binary, "--save-dir", save_dir] + (["--data", args.data] if args.data else [])
        game = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        try:
            first = log.wait_for_scene(BOOT_SCENE, 30)
            start_ms, work_ms, presents, _ = log.frames[first]
            launch = start_ms + work_ms - t0
            loading_presents = presents - 1
            first_loading = log.loads[0][0] - t0 if log.loads else float("nan")  # the bar's first call
            if args.launch_only:
                return {"launch ms": launch, "window ready ms": first_loading,
                        "loading presents": loading_presents}, [BOOT_SCENE], ""

            title = log.wait_for_scene(TITLE_SCENE, 30)
            time.sleep(3.0)  # the menu settles: its fade-in is over
            c0, w0 = cpu_seconds(game.pid), time.monotonic()
            time.sleep(idle_s)
            c1, w1 = cpu_seconds(game.pid), time.monotonic()
            idle_cpu = 100.0 * (c1 - c0) / (w1 - w0)
            log.poll()
            title_end = len(log.frames)

            win = find_window(x.display)
            for step in PLAY:
                if step[0] == "click":  # press and release a frame apart, as a hand does
                    xdo(x.display, "mousemove", "--window", win, str(step[1]), str(step[2]))
                    time.sleep(0.1)
                    xdo(x.display, "mousedown", "1")
                    time.sleep(0.1)
                    xdo(x.display, "mouseup", "1")
                    time.sleep(step[3])
                else:  # hold the left arrow, then rest
                    xdo(x.display, "keydown", "Left")
                    time.sleep(step[1])
                    xdo(x.display, "keyup", "Left")
                    time.sleep(step[2])
            log.poll()
        finally:
            game.terminate()
            game.wait()
        log.poll()
        title_worst, _, _ = longest_frames(log.frames, title, title_end)
        play_worst, play_any, play_work = longest_frames(log.frames, title, len(log.frames))
        scenes = [fr[3] for i, fr in enumerate(log.frames) if i == 0 or fr[3] != log.frames[i - 1][3]]
        return {
            "launch ms": launch,
            "window ready ms": first_loading,
            "loading presents": loading_presents,
            "idle cpu %": idle_cpu,
            "title longest ms": title_worst,
            "play longest ms": play_worst,
            "play longest incl. scene loads ms": play_any,
            "play longest work ms": play_work,
        }, scenes, slowest(log.frames, title)


def main():
    p = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    p.add_argument("--binary", default=os.path.join(ROOT, "build/marrowdeep"))
    p.add_argument("--renderer", choices=("software", "default", "opengl"), default="default")
    p.add_argument("--runs", type=int, default=3)
    p.add_argument("--idle", type=float, default=10.0, help="seconds of the still title menu to measure")
    p.add_argument("--log-dir", help="keep each run's frame log there")
    p.add_argument("--launch-only", action="store_true", help="stop each run at the boot scene's first frame")
    p.add_argument("--system-audio", action="store_true",
                   help="SDL's own choice of sound device, not its dummy one (here: a machine without one)")
    p.add_argument("--art", help="a folder of images and sounds (graphics/1x, sfx, music) to play with, "
                                 "or 'generated'")
    args = p.parse_args()
    args.data = None
    if args.log_dir:
        os.makedirs(args.log_dir, exist_ok=True)
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            sys.exit(f"{tool} is missing: apt-get install xvfb xdotool")
    with tempfile.TemporaryDirectory() as tmp:
        if args.art == "generated":
            args.art = make_art(os.path.join(tmp, "art"))
        if args.art:
            args.data = with_art(args.art, tmp)
        saves = make_save(args.binary, tmp)
        runs = []
        for i in range(args.runs):
            r, scenes, slow = one_run(args, saves, args.idle, i + 1)
            runs.append(r)
            print(f"run {i + 1}: " + ", ".join(f"{k} {v:.1f}" for k, v in r.items()), flush=True)
            print(f"  scenes: {' '.join(map(str, scenes))}", flush=True)
            print(f"  most work from the title menu on: {slow}", flush=True)
            if STREET_SCENE not in scenes and not args.launch_only:
                print("  (the play never reached the street)", flush=True)
    print(f"medians of {len(runs)} runs ({args.renderer} renderer):")
    for k in runs[0]:
        print(f"  {k:36s} {statistics.median(r[k] for r in runs):8.1f}")


if __name__ == "__main__":
    main()
