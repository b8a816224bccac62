#pragma once
// The commands of apwizard-cli, each the command-line form of a wizard page's steps.
#include "cli/CliSession.h"

// Runs the parsed command and prints its output (JSON with --json); the result says how the program ends.
CCliResult RunCliCommand(const CCliOptions& options, CCliSession& session);
