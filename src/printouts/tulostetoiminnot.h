#pragma once
// Registers the journal printouts' named actions (the journal window's
// "T&ulosta" → "&Päiväkirja" items).
void RekisteroiTulosteToiminnot();
