"""The .hkl/.ins pair and the MTZ file of a simulated data set, read by cctbx and gemmi.

usage: check_reflection_files.py EWALDLAB_CLI EXAMPLES_DIR WORK_DIR
"""
import sys

import gemmi
import iotbx.mtz

import reflection_data

failures = []


def check(condition, what):
    print(("ok      " if condition else "FAILED  ") + what)
    if not condition:
        failures.append(what)


cli, examples, folder = sys.argv[1:4]
# A short sweep keeps the check to seconds: its frames are simulated in full.
stem, counts = reflection_data.simulate(cli, examples, folder, "part", ["omega,-30,-90,0,6,12,1"])
print("counts:", counts)
check(0 < counts["measured"] <= counts["recorded"], "only recorded reflections were measured")
# The files describe the data set: each recorded reflection is in the .hkl, or counted
# in the .ins as recorded outside a sweep's frames.
check(counts["measured"] + counts["unmeasured"] == counts["recorded"],
      "the .hkl's %d and the .ins's %d unmeasured make the data set's %d" % (
          counts["measured"], counts["unmeasured"], counts["recorded"]))

symmetry, intensities = reflection_data.read_shelx_pair(stem)
check(symmetry.space_group_info().type().lookup_symbol() == "P 1 21/a 1",
      "cctbx reads the space group P 1 21/a 1 from the .ins: %s" % symmetry.space_group_info())
check(symmetry.unit_cell().is_similar_to(
    symmetry.unit_cell().__class__((8.235, 6.003, 8.658, 90, 122.92, 90)), 1e-4, 1e-3),
      "cctbx reads the cell from the .ins: %s" % (symmetry.unit_cell(),))
check(intensities.is_xray_intensity_array(), "the .hkl holds intensities")
check(intensities.size() == counts["measured"],
      "the .hkl holds every measurement unmerged: %d of %d" % (intensities.size(), counts["measured"]))
unique = intensities.merge_equivalents().array().size()
check(unique <= counts["unique_recorded"],
      "merged by cctbx, the .hkl holds at most completeness's unique_recorded: %d, %d" % (unique, counts["unique_recorded"]))
check(counts["unique_recorded"] < counts["unique_possible"], "the partial data set is incomplete")

mtz = gemmi.read_mtz_file(stem + ".mtz")
check(mtz.spacegroup.hm == "P 1 21/a 1", "gemmi reads the group from the MTZ: " + mtz.spacegroup.hm)
check(abs(mtz.cell.a - 8.235) < 1e-3 and abs(mtz.cell.beta - 122.92) < 1e-3, "gemmi reads the cell: %s" % mtz.cell)
labels = [column.label for column in mtz.columns]
check(labels == ["H", "K", "L", "IMEAN", "SIGIMEAN"], "gemmi reads the columns: %s" % labels)
check(mtz.nreflections == unique, "the MTZ holds the .hkl's unique reflections: %d" % mtz.nreflections)

cctbx_mtz = iotbx.mtz.object(stem + ".mtz")
imean = [a for a in cctbx_mtz.as_miller_arrays() if a.info().labels == ["IMEAN", "SIGIMEAN"]]
check(len(imean) == 1 and imean[0].size() == unique, "cctbx reads IMEAN, SIGIMEAN from the MTZ")
if imean:
    # The same data from either file: cctbx's merge of the .hkl against the MTZ, up to the .hkl's scale.
    merged = intensities.merge_equivalents().array().map_to_asu()
    ours, theirs = merged.common_sets(imean[0].map_to_asu())
    correlation = ours.correlation(theirs).coefficient()
    check(ours.size() == merged.size() and correlation > 0.9999,
          "the MTZ's intensities are the .hkl's merged: %d in common, correlation %.6f" % (ours.size(), correlation))

# Sweeps that crossed every reflection they recorded: the files hold the whole data set.
whole_stem, whole = reflection_data.simulate(cli, examples, folder, "whole", ["omega,-20,-180,30,8,36,10"], "1.5")
print("counts:", whole)
check(whole["unmeasured"] == 0 and whole["measured"] == whole["recorded"],
      "every recorded reflection was crossed within the sweep and measured: %d of %d" % (
          whole["measured"], whole["recorded"]))
whole_unique = reflection_data.read_shelx_pair(whole_stem)[1].merge_equivalents().array().size()
check(whole_unique == whole["unique_recorded"],
      "merged by cctbx, the .hkl holds completeness's unique_recorded: %d, %d" % (
          whole_unique, whole["unique_recorded"]))
check(gemmi.read_mtz_file(whole_stem + ".mtz").nreflections == whole["unique_recorded"],
      "the MTZ holds completeness's unique_recorded")

sys.exit(1 if failures else 0)
