#pragma once
// The one table of what exists: at start-up every window factory of the work
// phases and every named action that the lower layers' menus and routines
// call by name is registered here. A later layer adds its lines here.
void RekisteroiKaikki();
