"""Solves naphthalene by cctbx's charge flipping from a complete simulated data set
and from about a third of it, and says how many carbon positions each finds.

usage: solve_by_charge_flipping.py EWALDLAB_CLI EXAMPLES_DIR WORK_DIR
Fails unless the complete data find at least 90 % of the carbon positions within
0.5 Å and the third finds fewer.
"""
import os
import random
import sys

import iotbx.cif
from cctbx import euclidean_model_matching as emma
from cctbx import maptbx
from cctbx.array_family import flex
from smtbx.ab_initio import charge_flipping

import reflection_data


def ins_words(stem, keyword):
    """The words after KEYWORD on its line of STEM.ins."""
    with open(stem + ".ins") as ins:
        for line in ins:
            words = line.split()
            if words and words[0] == keyword:
                return words[1:]
    raise RuntimeError("%s.ins has no %s line" % (stem, keyword))


def ins_sfac(stem):
    return ins_words(stem, "SFAC")


def ins_unit(stem):
    return [float(word) for word in ins_words(stem, "UNIT")]


def carbon_positions_found(merged, stem, target):
    """How many of the cell's carbon positions the best solution's peaks put within 0.5 Å, and the rms,
    from the merged intensities of STEM.hkl."""
    # Negative measurements of weak reflections carry no amplitude.
    f_obs = merged.select(merged.data() > 0).f_sq_as_f()
    flipping = charge_flipping.weak_reflection_improved_iterator(delta=None)
    # Normalised amplitudes E from the cell's contents, as the .ins gives them.
    content = {element: count for element, count in zip(ins_sfac(stem), ins_unit(stem))}
    # Two attempts at a phase transition: from the third on, this cctbx raises its
    # iteration limit to a float that its own loop then refuses.
    solving = charge_flipping.solving_iterator(
        flipping, f_obs, yield_during_delta_guessing=True, yield_solving_interval=1,
        max_attempts_to_get_phase_transition=2,
        normalisations_for=lambda f: f.amplitude_normalisations(content))
    charge_flipping.loop(solving, verbose=False)
    if not solving.had_phase_transition:
        return 0, None
    # The flipped density in P 1 against the structure expanded to P 1: matching allows
    # any origin, so no choice among the origins that the group's symmetry admits is needed.
    target_p1 = target.expand_to_p1()
    peaks = solving.flipping_iterator.rho_map.peak_search(
        maptbx.peak_search_parameters(interpolate=True, min_distance_sym_equiv=1.0,
                                      max_clusters=int(1.2 * target_p1.scatterers().size())))
    model = emma.model(target_p1.crystal_symmetry().special_position_settings(),
                       positions=[emma.position("Q%d" % i, x) for i, x in enumerate(peaks.all().sites())])
    matches = emma.model_matches(target_p1.as_emma_model(), model, tolerance=0.5,
                                 break_if_match_with_no_singles=False).refined_matches
    if not matches:
        return 0, None
    return len(matches[0].pairs), matches[0].rms


cli, examples, folder = sys.argv[1:4]
# Charge flipping starts from random phases: a fixed seed makes the check repeat.
random.seed(1)
flex.set_random_seed(1)
target = list(iotbx.cif.reader(file_path=os.path.join(examples, "naphthalene.cif"))
              .build_crystal_structures().values())[0]
carbons = target.expand_to_p1().scatterers().size()
results = {}
for name, sweeps in (("complete", reflection_data.COMPLETE_SWEEPS), ("third", reflection_data.THIRD_OF_SWEEPS)):
    stem, counts = reflection_data.simulate(cli, examples, folder, name, sweeps)
    merged = reflection_data.read_shelx_pair(stem)[1].merge_equivalents().array()
    found, rms = carbon_positions_found(merged, stem, target)
    results[name] = found
    completeness = 100.0 * counts["unique_recorded"] / counts["unique_possible"]
    print("%-8s %5d unique recorded of %5d (%.1f %% complete to 0.8 A), %d unique in the .hkl, "
          "%d of %d recorded unmeasured; ewaldlab-cli %.1f s" % (
              name, counts["unique_recorded"], counts["unique_possible"], completeness, merged.size(),
              counts["unmeasured"], counts["recorded"], counts["seconds"]))
    print("%-8s %d of %d carbon positions within 0.5 A%s" % (
        name, found, carbons, "" if rms is None else ", rms %.3f A" % rms))
ok = results["complete"] >= 0.9 * carbons and results["third"] < results["complete"]
print("charge flipping check " + ("passed" if ok else "FAILED"))
sys.exit(0 if ok else 1)
