#pragma once
// The documents' named actions, registered once at start-up.
void RekisteroiAsiakirjaToiminnot();
