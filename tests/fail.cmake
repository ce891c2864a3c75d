# SPDX-FileCopyrightText: 2026 The Zentiq developers
# SPDX-License-Identifier: LGPL-2.1-or-later
# A check whose tool is missing fails with what to install, rather than
# passing without having looked.
message(FATAL_ERROR "${MESSAGE}; see ZENTIQ_TEST_PACKAGES in scripts/deps.sh")
