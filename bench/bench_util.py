"""Measuring whole processes and making the generated reports the
benchmarks run on."""
import os
import subprocess
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
GENERATOR = os.path.join(HERE, "..", "..", "shared", "tools", "gen_tables.py")


def measure(cmd, env=None):
    """Runs cmd; returns (seconds, peak resident KiB). Fails loudly on error."""
    start = time.perf_counter()
    proc = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, env=env)
    _, status, usage = os.wait4(proc.pid, 0)
    elapsed = time.perf_counter() - start
    proc.returncode = os.waitstatus_to_exitcode(status)
    err = proc.stderr.read().decode(errors="replace")
    if proc.returncode != 0:
        sys.exit(f"command failed ({proc.returncode}): {' '.join(cmd)}\n{err}")
    return elapsed, usage.ru_maxrss


def best_of(cmd, repeat, env=None):
    """Best time and largest peak memory of `repeat` runs."""
    runs = [measure(cmd, env) for _ in range(repeat)]
    return min(r[0] for r in runs), max(r[1] for r in runs)


def report(work, tables):
    """The generated rich report of that many tables, made once per run."""
    path = os.path.join(work, f"report_{tables}.xml")
    if not os.path.exists(path):
        subprocess.run([sys.executable, GENERATOR, "--tables", str(tables), "--seed", "bench", "--rich",
                        "-o", path], check=True)
    return path
