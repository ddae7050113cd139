"""Runs simulated-reflection-data and reads the files it writes with cctbx."""
import os
import subprocess

from iotbx import reflection_file_reader
from iotbx.shelx import crystal_symmetry_from_ins

# Naphthalene to 0.8 Å with molybdenum radiation (AXIS,2T,OMEGA,PHI,DIST,FRAMES,STEP):
# four sweeps of ω through 180° at φ 45° apart record over 99 % of its unique reflections,
# the first 60° of one about a third.
COMPLETE_SWEEPS = ["omega,-30,-90,%d,6,180,1" % phi for phi in (0, 45, 90, 135)]
THIRD_OF_SWEEPS = ["omega,-30,-90,0,6,60,1"]


def simulate(tool, examples, folder, name, sweeps):
    """Simulates naphthalene's data set from `sweeps`; its files' stem and the counts the tool printed."""
    os.makedirs(folder, exist_ok=True)
    stem = os.path.join(folder, name)
    args = [tool, stem, "--structure", os.path.join(examples, "naphthalene.cif"), "--anode", "Mo",
            "--resolution", "0.8", "--generate", "--shutter", "open"]
    for sweep in sweeps:
        args += ["--sweep", sweep]
    run = subprocess.run(args, capture_output=True, text=True)
    if run.returncode != 0:
        raise RuntimeError("simulated-reflection-data failed: " + run.stderr)
    counts = dict(line.split() for line in run.stdout.splitlines() if line.strip())
    return stem, {key: int(value) for key, value in counts.items()}


def read_shelx_pair(stem):
    """The intensities of STEM.hkl with the symmetry of STEM.ins, as cctbx reads them."""
    symmetry = crystal_symmetry_from_ins.extract_from(stem + ".ins")
    arrays = reflection_file_reader.any_reflection_file(stem + ".hkl=hklf4").as_miller_arrays(
        crystal_symmetry=symmetry)
    if len(arrays) != 1:
        raise RuntimeError("expected one array in %s.hkl, found %d" % (stem, len(arrays)))
    return symmetry, arrays[0]
