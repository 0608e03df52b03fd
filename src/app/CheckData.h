#pragma once
// The whole data check (`--check-data`, and start-up): asks the reader of each data file the game reads to
// read it with a problem list, the catalogue and the run items through DataCheck, every other file through
// the reader that lives with the code using it (monsters.json and dungeons.json with the monster kinds just
// read, run.json, spawner.json, audio.json, ads.json, lobby.json, skills.json, bosses.json, zones.json). It
// sits here, above every floor, so that the progress data needs none of the subsystems whose files it checks.

#include <iosfwd>

// Prints one summary line per file (then one line per problem) and a verdict. Returns 0 when everything is
// good, 1 otherwise.
int RunDataCheck(std::ostream& out);
