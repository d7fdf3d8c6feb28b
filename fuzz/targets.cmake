# SPDX-License-Identifier: BSD-3-Clause
# The fuzz targets: fuzz_<name>.cpp with its seed corpus in corpus/<name>/.
set(TRELVO_FUZZ_TARGETS calc fit text units)
