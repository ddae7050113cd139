"""Reads CBF files with CBFlib's Python binding (python3-pycbf) and prints, as JSON,
for each file: its size in pixels, the sum, least and largest of its counts, and
the mini header's text or, for the full imgCIF geometry, the wavelength and the
scan axis's start and increment."""
import array
import json
import sys

import pycbf

summaries = []
for path in sys.argv[1:]:
    cbf = pycbf.cbf_handle_struct()
    cbf.read_widefile(path.encode(), pycbf.MSG_DIGEST)
    summary = {}
    cbf.find_category(b"array_data")
    try:
        cbf.find_column(b"header_convention")
        summary["convention"] = cbf.get_value().decode()
        cbf.find_column(b"header_contents")
        summary["header"] = cbf.get_value().decode()
    except Exception:
        summary["wavelength"] = cbf.get_wavelength()
        goniometer = cbf.construct_goniometer()
        summary["rotation"] = list(goniometer.get_rotation_range())
    cbf.find_category(b"array_data")
    cbf.find_column(b"data")
    parameters = cbf.get_integerarrayparameters_wdims_fs()
    counts = array.array("i")
    counts.frombytes(cbf.get_integerarray_as_string())
    summary.update(fast=parameters[9], slow=parameters[10], sum=sum(counts), least=min(counts),
                   largest=max(counts))
    summaries.append(summary)
print(json.dumps(summaries))
