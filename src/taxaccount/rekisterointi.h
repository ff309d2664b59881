#pragma once
// Registers the windows of the VAT settings: the rate windows (through the
// shell's window factories, handed in), the option dialogs of the journal
// window's "&ALV" menu and the on-screen VAT printout.
#include <QString>
#include <functional>

class QWidget;

using VerotilinIkkunatehdas = std::function<void(const QString& nimi, std::function<QWidget*()> tehdas)>;
void RekisteroiVerotili(const VerotilinIkkunatehdas& ikkunatehdas);
