#pragma once
// Registers the named actions of the VAT returns: the electronic return,
// the filing bundle, the relief table and the journal choice.
void RekisteroiAlvIlmoitustoiminnot();
