#pragma once
// apwizard-cli doctor: a search that explains itself, for the "no device found" that says nothing.
#include "cli/CliSession.h"

// Searches as discover does and prints what the network doctor found, one finding a line (JSON with
// --json). Exit code 3 when no device answered.
CCliResult RunDoctor(const CCliOptions& options, CCliSession& session);
