#!/usr/bin/env python3
"""Makes the voice sets WAV1, WAV2 and WAV3 and the piece click VOLQUEN.WAV.

Every word of words.txt is spoken by espeak-ng's Japanese voice in three variants (a
low male voice, a higher female voice, a quicker one); sox cuts the silence around it,
brings its peak to the same level and writes 22,050 Hz 16-bit mono WAV. The click is a
short wooden knock synthesised by sox, the same in every set. Nothing is recorded.

usage: make_voices.py WORDS_TXT PROGRAM_FOLDER
"""
import concurrent.futures
import os
import shutil
import subprocess
import sys

# espeak-ng options of each set: voice+variant, pitch (0-99) and words per minute.
VOICES = {
    "WAV1": ["-v", "ja+m3", "-p", "30", "-s", "150"],
    "WAV2": ["-v", "ja+f2", "-p", "70", "-s", "160"],
    "WAV3": ["-v", "ja+m1", "-p", "50", "-s", "230"],
}
FORMAT = ["-r", "22050", "-b", "16", "-c", "1"]
# Silence below 1 % is cut at both ends; the peak is set to -1 dBFS.
LEVEL = ["gain", "-n", "-1"]
TRIM_AND_LEVEL = ["silence", "1", "0.02", "1%", "reverse", "silence", "1", "0.02", "1%",
                  "reverse", *LEVEL]
# A whole set is spoken at once with a pause after each word, and sox cuts it into one
# file per word at the pauses (its effects restart for each file): two processes per
# set instead of two per word.
PAUSE = '<break time="700ms"/>'
SPLIT = ["silence", "1", "0.02", "1%", "1", "0.3", "1%", *LEVEL, ":", "newfile", ":", "restart"]
CLICK = ["synth", "0.07", "pinknoise", "band", "1800", "900", "synth", "0.07", "sine", "mix",
         "650", "fade", "l", "0", "0.07", "0.068", "gain", "-n", "-2"]
CLICK_NAME = "volquen.wav"
WAV_HEADER_BYTES = 44


def read_words(path):
    """The file bases and their kana: the plain words, then squares and counts built from
    the number words (lines starting with @)."""
    words, numbers = {}, {}
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            base, said = line.split("\t")
            if base.startswith("@"):
                numbers[base[1:]] = said.split(" ") if " " in said else [said]
            else:
                words[base] = said
    for f, file_word in enumerate(numbers["file"], 1):
        for r, rank_word in enumerate(numbers["rank"], 1):
            words[f"{f}{r}"] = file_word + rank_word
    endings = {"m": numbers["afterresult"][0], "d": numbers["unfinished"][0]}
    for step, plain, moves in ((100, "hundreds", "hundredsmoves"), (10, "tens", "tensmoves"),
                               (1, None, "unitsmoves")):
        for i, said in enumerate(numbers[moves], 1):
            name = f"T{i * step:03d}"
            if plain:
                words[name] = numbers[plain][i - 1]
            for letter, ending in endings.items():
                words[name + letter] = said + ending
    return words


def speak(options, said, out):
    espeak = subprocess.Popen(["espeak-ng", *options, "--stdout", said], stdout=subprocess.PIPE)
    sox = subprocess.run(["sox", "-q", "-t", "wav", "-", *FORMAT, out, *TRIM_AND_LEVEL],
                         stdin=espeak.stdout, capture_output=True)
    espeak.stdout.close()
    if espeak.wait() != 0 or sox.returncode != 0:
        raise RuntimeError(f"{out}: {sox.stderr.decode(errors='replace').strip()}")


def speak_set(options, words, folder):
    """Speaks every word into folder; False when the pauses did not cut the set into
    exactly one piece per word (a word with a pause of its own)."""
    pieces = os.path.join(folder, ".pieces")
    os.makedirs(pieces)
    ssml = "<speak>" + "".join(said + PAUSE for said in words.values()) + "</speak>"
    espeak = subprocess.Popen(["espeak-ng", "-m", *options, "--stdout", ssml],
                              stdout=subprocess.PIPE)
    sox = subprocess.run(["sox", "-q", "-t", "wav", "-", *FORMAT,
                          os.path.join(pieces, "w.wav"), *SPLIT],
                         stdin=espeak.stdout, capture_output=True)
    espeak.stdout.close()
    if espeak.wait() != 0 or sox.returncode != 0:
        raise RuntimeError(f"{folder}: {sox.stderr.decode(errors='replace').strip()}")
    # The stream ends in a pause, which leaves an empty last piece.
    files = [f for f in sorted(os.listdir(pieces))
             if os.path.getsize(os.path.join(pieces, f)) > WAV_HEADER_BYTES]
    if len(files) != len(words):
        shutil.rmtree(pieces)
        return False
    for piece, base in zip(files, words):
        os.rename(os.path.join(pieces, piece), os.path.join(folder, base + ".wav"))
    shutil.rmtree(pieces)
    return True


def make_set(pool, folder, options, words):
    if speak_set(options, words, folder):
        return
    jobs = [pool.submit(speak, options, said, os.path.join(folder, base + ".wav"))
            for base, said in words.items()]
    for job in jobs:
        job.result()


def main():
    words_path, program = sys.argv[1], sys.argv[2]
    words = read_words(words_path)
    work = os.path.join(program, ".voices.new")
    shutil.rmtree(work, ignore_errors=True)
    click = os.path.join(work, CLICK_NAME)
    os.makedirs(work)
    subprocess.run(["sox", "-q", "-n", *FORMAT, click, *CLICK], check=True)

    with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool, \
            concurrent.futures.ThreadPoolExecutor(max_workers=len(VOICES)) as set_pool:
        sets = []
        for folder, options in VOICES.items():
            target = os.path.join(work, folder)
            os.makedirs(target)
            shutil.copyfile(click, os.path.join(target, CLICK_NAME))
            # Sets go to their own threads; a set that falls back word by word queues
            # its words behind them in the same pool.
            sets.append(set_pool.submit(make_set, pool, target, options, words))
        for job in sets:
            job.result()  # the first failure stops the build

    # Each set replaces the old one whole, so a run cut short leaves no half set.
    for folder in VOICES:
        target = os.path.join(program, folder)
        shutil.rmtree(target, ignore_errors=True)
        os.rename(os.path.join(work, folder), target)
    # The click the program checks the sound output with, beside the programs.
    os.replace(click, os.path.join(program, "VOLQUEN.WAV"))
    shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
