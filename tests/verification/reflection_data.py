"""Runs ewaldlab-cli's sweeps with --hkl and --mtz and reads the files it writes with cctbx."""
import json
import os
import subprocess
import time

from iotbx import reflection_file_reader
from iotbx.shelx import crystal_symmetry_from_ins

# Naphthalene to 0.8 Å with molybdenum radiation (AXIS,2T,OMEGA,PHI,DIST,FRAMES,STEP):
# four sweeps of ω through 180° at φ 45° apart record over 99 % of its unique reflections,
# the first 60° of one about a third.
COMPLETE_SWEEPS = ["omega,-30,-90,%d,6,180,1" % phi for phi in (0, 45, 90, 135)]
THIRD_OF_SWEEPS = ["omega,-30,-90,0,6,60,1"]


def measured_count(stem):
    """The measurements in STEM.hkl: its lines before the closing 0 0 0."""
    with open(stem + ".hkl") as hkl:
        indices = [tuple(int(line[i:i + 4]) for i in (0, 4, 8)) for line in hkl if line.strip()]
    return indices.index((0, 0, 0))


def unmeasured_count(stem):
    """The recorded reflections STEM.ins says carry no measurement: 0 without its REM line."""
    with open(stem + ".ins") as ins:
        for line in ins:
            words = line.split()
            if words[:1] == ["REM"] and "unmeasured:" in words:
                return int(words[1])
    return 0


def simulate(cli, examples, folder, name, sweeps, resolution="0.8"):
    """Simulates and measures naphthalene's data set from `sweeps` with the command-line
    simulator; its files' stem and the data set's counts, with the wall time of the run."""
    os.makedirs(folder, exist_ok=True)
    stem = os.path.join(folder, name)
    args = [cli, "--seed", "2026", "--structure", os.path.join(examples, "naphthalene.cif"), "--anode", "Mo",
            "--resolution", resolution, "--generate", "--shutter", "open"]
    for sweep in sweeps:
        args += ["--sweep", sweep]
    args += ["--json", stem + ".json", "--hkl", stem + ".hkl", "--mtz", stem + ".mtz"]
    started = time.monotonic()
    run = subprocess.run(args, capture_output=True, text=True)
    seconds = time.monotonic() - started
    if run.returncode != 0:
        raise RuntimeError("ewaldlab-cli failed: " + run.stderr)
    with open(stem + ".json") as report_file:
        report = json.load(report_file)
    return stem, {"recorded": report["data_set"]["reflections"], "measured": measured_count(stem),
                  "unmeasured": unmeasured_count(stem),
                  "unique_recorded": report["completeness"]["unique_recorded"],
                  "unique_possible": report["completeness"]["unique_possible"], "seconds": seconds}


def read_shelx_pair(stem):
    """The intensities of STEM.hkl with the symmetry of STEM.ins, as cctbx reads them."""
    symmetry = crystal_symmetry_from_ins.extract_from(stem + ".ins")
    arrays = reflection_file_reader.any_reflection_file(stem + ".hkl=hklf4").as_miller_arrays(
        crystal_symmetry=symmetry)
    if len(arrays) != 1:
        raise RuntimeError("expected one array in %s.hkl, found %d" % (stem, len(arrays)))
    return symmetry, arrays[0]
