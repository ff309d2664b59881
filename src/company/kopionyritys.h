#pragma once
// The company a copy of books belongs to, wherever the copy lies. A period
// database names its company by the folder of its statement frame
// (OmatTiedot.Tilirunko: the frame is kept in the company's folder, and a
// company made from an archive takes that folder's name); an archive names
// it in its manifest. The name counts when the data root has a company
// folder of that name: a copy of a company unknown here belongs to none.
#include <QString>

// The data root's company folder (canonical, without a closing "/") of that
// name; "" when there is none.
QString YritysKansioNimelta(const QString& nimi);
// The company folder whose books the period database `polku` holds; "" when
// it is no period database or names no company of the data root. A file
// that begins as a database but could not be read (damaged, or a journal
// beside it that no reader may roll back) gives "" with `luettu` false: it
// cannot be told to name no company.
QString KopionYritysKansio(const QString& polku, bool* luettu = nullptr);
// The door's refusal for a copy of the company named `kansionNimi` (its
// folder name); "" when the user may open that company or there is none.
QString KopionYrityksenEste(const QString& kansionNimi);
