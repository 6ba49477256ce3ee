#!/usr/bin/env python3
"""Times the program as a user does, from outside: whole-process wall and CPU
time of --convert, --dump, --export and of the editor's start-up until its
first frame, beside a floor (copying the document with cp, reading it with
cat) and the bare start-up (--version); the same document encrypted, the
key derivation alone (--decrypt of an empty document), and the document
encrypted under the lightest key derivation, which shows the container's own
cost without the derivation's spread; the person listing as PDF. Prints
medians and ratios.

    bench/whole_process.py [--build build] [--persons 32000] [--runs 7] [--xvfb] [--unicode]

The document is made by build/bench/make_document; with --unicode every
name holds a letter beyond Windows-1252. The editor runs on the
offscreen platform unless --xvfb is given (then under xvfb-run); it leaves
out its start screen and ends after its first frame when
KINSCRIBE_EXIT_AFTER_FIRST_FRAME is set.
"""
import argparse
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time


def run_once(cmd, env, stdout):
    """Wall and CPU seconds of one run, measured by this process."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, env=env, stdout=stdout, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    if proc.returncode != 0:
        sys.exit(f"failed ({proc.returncode}): {' '.join(cmd)}")
    return wall, usage.ru_utime + usage.ru_stime


def measure(cmd, runs, env, stdout=subprocess.DEVNULL):
    run_once(cmd, env, stdout)  # warm-up: caches, page cache
    walls, cpus = [], []
    for _ in range(runs):
        wall, cpu = run_once(cmd, env, stdout)
        walls.append(wall)
        cpus.append(cpu)
    return statistics.median(walls), statistics.median(cpus), min(walls), max(walls)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", default="build")
    parser.add_argument("--persons", type=int, default=32000)
    parser.add_argument("--runs", type=int, default=7)
    parser.add_argument("--xvfb", action="store_true", help="run the editor under xvfb-run")
    parser.add_argument("--unicode", action="store_true", help="every name with a letter beyond Windows-1252")
    args = parser.parse_args()

    program = os.path.abspath(os.path.join(args.build, "kinscribe"))
    maker = os.path.abspath(os.path.join(args.build, "bench", "make_document"))
    for path in (program, maker):
        if not os.access(path, os.X_OK):
            sys.exit(f"missing {path}: build first (cmake --build {args.build})")

    work = tempfile.mkdtemp(prefix="kinscribe-bench-")
    try:
        doc = os.path.join(work, "doc.kns")
        subprocess.run([maker, doc, str(args.persons), "42"] + (["unicode"] if args.unicode else []), check=True)
        size = os.path.getsize(doc)

        # The editor asks for the language on a first start: give it a
        # settings folder of its own where the choice is made.
        config = os.path.join(work, "config")
        os.makedirs(os.path.join(config, "Kinscribe"))
        with open(os.path.join(config, "Kinscribe", "Kinscribe.conf"), "w") as f:
            f.write("[Sprache]\nSprache=Deutsch\n")
        env = dict(os.environ, XDG_CONFIG_HOME=config, XDG_RUNTIME_DIR=work)
        cli_env = dict(env, QT_QPA_PLATFORM="offscreen")
        editor_env = dict(env, KINSCRIBE_EXIT_AFTER_FIRST_FRAME="1")
        editor = [program, doc]
        if args.xvfb:
            editor = ["xvfb-run", "-a", "-s", "-screen 0 1600x1000x24"] + editor
        else:
            editor_env["QT_QPA_PLATFORM"] = "offscreen"

        out = os.path.join(work, "out.kns")
        passfile = os.path.join(work, "pass.txt")
        with open(passfile, "w") as f:
            f.write("Kinscribe bench passphrase\n")
        sealed = os.path.join(work, "sealed.kns")
        subprocess.run([program, "--encrypt", doc, sealed, "--passphrase-file", passfile], check=True, env=cli_env)
        light = os.path.join(work, "light.kns")
        subprocess.run([maker, light, str(args.persons), "42"] + (["unicode"] if args.unicode else [])
                       + ["--light-key", passfile], check=True)
        empty_doc = os.path.join(work, "empty.kns")
        subprocess.run([maker, empty_doc, "0"], check=True)
        empty_sealed = os.path.join(work, "empty_sealed.kns")
        subprocess.run([program, "--encrypt", empty_doc, empty_sealed, "--passphrase-file", passfile],
                       check=True, env=cli_env)
        pf = ["--passphrase-file", passfile]
        rows = [
            ("floor: cp", ["cp", doc, os.path.join(work, "copy.kns")], env),
            ("floor: cat", ["cat", doc], env),
            ("start-up (--version)", [program, "--version"], cli_env),
            ("--convert", [program, "--convert", doc, out], cli_env),
            ("--dump", [program, "--dump", doc], cli_env),
            ("--export png", [program, "--export", os.path.join(work, "out.png"), doc], cli_env),
            ("--export svg", [program, "--export", os.path.join(work, "out.svg"), doc], cli_env),
            ("--listing pdf", [program, "--listing", os.path.join(work, "listing.pdf"), doc], cli_env),
            ("--export pdf, six sheets", [program, "--export", os.path.join(work, "sheets.pdf"), doc,
                                          "--sheets", "1,2,3,4,5,6"], cli_env),
            ("key derivation (--decrypt 0)", [program, "--decrypt", empty_sealed, out] + pf, cli_env),
            ("--convert encrypted", [program, "--convert", sealed, out] + pf, cli_env),
            ("--dump encrypted", [program, "--dump", sealed] + pf, cli_env),
            ("--convert, lightest key", [program, "--convert", light, out] + pf, cli_env),
            ("editor to first frame", editor, editor_env),
            ("editor, empty document", [c for c in editor if c != doc], editor_env),
        ]
        results = {}
        print(f"document: {args.persons} persons, {size / 1e6:.2f} MB; median of {args.runs} runs")
        print(f"{'command':26} {'wall ms':>9} {'cpu ms':>8} {'min-max wall':>15} {'wall/cp':>8} {'wall/cat':>9}")
        for name, cmd, run_env in rows:
            wall, cpu, lo, hi = measure(cmd, args.runs, run_env)
            results[name] = (wall, cpu)
            cp = results.get("floor: cp", (wall, cpu))[0]
            cat = results.get("floor: cat", (wall, cpu))[0]
            print(f"{name:26} {wall * 1e3:9.1f} {cpu * 1e3:8.1f} {lo * 1e3:7.1f}-{hi * 1e3:<7.1f}"
                  f" {wall / cp:8.1f} {wall / cat:9.1f}")

        startup = results["start-up (--version)"]
        conv = results["--convert"]
        beyond = conv[0] - startup[0]
        print()
        print(f"--convert beyond start-up: {beyond * 1e3:.1f} ms wall, "
              f"{(conv[1] - startup[1]) * 1e3:.1f} ms cpu; "
              f"{2 * size / max(beyond, 1e-9) / 1e6:.0f} MB/s read and written")
        dump = results["--dump"]
        print(f"--dump beyond start-up: {(dump[0] - startup[0]) * 1e3:.1f} ms wall")
        kdf = results["key derivation (--decrypt 0)"][0] - startup[0]
        conv_enc = results["--convert encrypted"][0]
        dump_enc = results["--dump encrypted"][0]
        print(f"key derivation: {kdf * 1e3:.1f} ms wall")
        print(f"--convert encrypted: {conv_enc * 1e3:.1f} ms = plain + key derivation + "
              f"{(conv_enc - kdf - conv[0]) / conv[0] * 100:+.1f} % of plain")
        print(f"--dump encrypted: {dump_enc * 1e3:.1f} ms = plain + key derivation + "
              f"{(dump_enc - kdf - dump[0]) / dump[0] * 100:+.1f} % of plain")
        light_conv = results["--convert, lightest key"]
        print(f"--convert encrypted under the lightest key: {light_conv[0] * 1e3:.1f} ms wall, "
              f"{light_conv[1] * 1e3:.1f} ms cpu = plain {(light_conv[0] - conv[0]) / conv[0] * 100:+.1f} % wall, "
              f"{(light_conv[1] - conv[1]) / conv[1] * 100:+.1f} % cpu")
        first = results["editor to first frame"]
        empty = results["editor, empty document"]
        print(f"editor to first frame: {first[0] * 1e3:.1f} ms wall "
              f"({(first[0] - empty[0]) * 1e3:.1f} ms more than with an empty document)")
    finally:
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
