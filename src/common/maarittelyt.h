#pragma once
// Named definitions: a window's values saved under a name the user gives, as
// the form state file prefix + name + ".oma" in the company's working folder
// (gTyoKansio). The prefix is fixed per window ("tp_", "mu_", "pro_").
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The saved names of a prefix, without the prefix and ".oma", in name order.
QStringList MaarittelyjenNimet(const QString& etuliite);
// Why a typed name cannot be a definition's name ("" when it can): empty, or
// holding "/", "\", ".." or a control character, which would put the file
// outside the working folder or make it unreadable.
QString MaarittelynNimenVirhe(const QString& nimi);

// Asks the name in "Tallenna määrittely" and writes the window's values.
// An existing definition is replaced only after a Yes (No shows the dialog
// again); a refused name is told and the dialog shows again.
void se_TallennaMaarittely(QWidget* ikkuna, const QString& etuliite);
// Asks the definition in "Lue määrittely" and reads it into the window; a
// name whose file is gone changes nothing.
void se_LueMaarittely(QWidget* ikkuna, const QString& etuliite);

// The same flows for a window that keeps its definition in a format of its
// own: `kirjoita` / `lue` get the definition's path and the name chosen.
void se_TallennaMaarittely(const QString& etuliite,
                           const std::function<void(const QString& polku, const QString& nimi)>& kirjoita);
void se_LueMaarittely(const QString& etuliite,
                      const std::function<void(const QString& polku, const QString& nimi)>& lue);
