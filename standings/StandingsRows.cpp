// Scaffolding until the standings land.
#include "standings/StandingsRows.h"
void StandingsRows::Place(QWidget*) {}
void StandingsRows::Fill() {}
void LoadStandingsHeader(PictureBox*, int) {}
