/*
 * Saves and loads named settings as files in gTyoKansio, asking for the name in a modal dialog.
 * Saving and loading each have a form that takes a window and merely passes a callback to the form
 * that runs the dialog, checks the name and hands over path and name. After the dialog closes,
 * gPeruttu tells whether the user cancelled, in which case the callback is not called.
 */
#include "common/maarittelyt.h"

#include "common/frmMaarittelyLue.h"
#include "common/frmMaarittelyTallenna.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/lomaketila.h"
#include "platform/forms/ikkunat.h"
#include "platform/forms/vuorovaikutus.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>

namespace {

// No separator is added, so gTyoKansio must end with one; prefix "A_" and name "x" give "A_x.oma"
// there.
QString MaarittelynPolku(const QString& etuliite, const QString& nimi)
{
    return gTyoKansio + etuliite + nimi + QStringLiteral(".oma");
}

}  // namespace

QStringList MaarittelyjenNimet(const QString& etuliite)
{
    QStringList nimet;
    // An empty path would make QDir list the current directory.
    if (gTyoKansio.isEmpty())
        return nimet;
    const QStringList tiedostot =
        QDir(gTyoKansio).entryList({etuliite + QStringLiteral("*.oma")}, QDir::Files, QDir::Name);
    // QDir's filter ignores case by default, so prefix and ending are compared exactly before
    // being cut off: "A_x.oma" with prefix "A_" keeps 7 - 2 - 4 = 1 character, "x".
    for (const QString& t : tiedostot)
        if (t.startsWith(etuliite) && t.endsWith(QLatin1String(".oma")))
            nimet << t.mid(etuliite.size(), t.size() - etuliite.size() - 4);
    return nimet;
}

// Returns an empty text for an acceptable name, otherwise the message to show. ".." is refused
// anywhere, so "a..b" fails too.
QString MaarittelynNimenVirhe(const QString& nimi)
{
    bool ohjausmerkki = false;
    for (QChar c : nimi)
        ohjausmerkki = ohjausmerkki || c.category() == QChar::Other_Control;
    if (nimi.trimmed().isEmpty() || nimi.contains(QLatin1Char('/')) || nimi.contains(QLatin1Char('\\')) ||
        nimi.contains(QLatin1String("..")) || ohjausmerkki)
        return KielelleRuu(QStringLiteral("Määrittelyn nimi ei kelpaa: ")) + nimi;
    return QString();
}

void se_TallennaMaarittely(QWidget* ikkuna, const QString& etuliite)
{
    se_TallennaMaarittely(etuliite, [ikkuna](const QString& polku, const QString&) { se_TallennaFormi(polku, ikkuna); });
}

void se_TallennaMaarittely(const QString& etuliite,
                           const std::function<void(const QString& polku, const QString& nimi)>& kirjoita)
{
    auto* d = Lataa<frmMaarittelyTallenna>();
    d->lstNimi->clear();
    d->lstNimi->addItems(MaarittelyjenNimet(etuliite));
    // Filling an empty combo box selects its first item, which would offer an existing name for
    // overwriting.
    d->lstNimi->setEditText(QString());
    // A refused name or a declined overwrite shows the same dialog again.
    for (;;) {
        d->Show(vbModal);
        if (gPeruttu) {
            if (IsLoaded(QStringLiteral("frmMaarittelyTallenna")))
                Unload(d);
            return;
        }
        const QString nimi = d->lstNimi->currentText().trimmed();
        if (const QString virhe = MaarittelynNimenVirhe(nimi); !virhe.isEmpty()) {
            MsgBox(virhe, vbExclamation);
            continue;
        }
        const QString polku = MaarittelynPolku(etuliite, nimi);
        if (QFileInfo::exists(polku) &&
            MsgBox(KielelleRuu(QStringLiteral("Tiedosto ")) + polku + KielelleRuu(QStringLiteral(" on jo levyllä.")) +
                       QLatin1Char('\n') + KielelleRuu(QStringLiteral("Tallennetaanko päälle?")),
                   vbYesNo + vbQuestion + vbDefaultButton2) != vbYes)
            continue;
        kirjoita(polku, nimi);
        Unload(d);
        return;
    }
}

void se_LueMaarittely(QWidget* ikkuna, const QString& etuliite)
{
    se_LueMaarittely(etuliite, [ikkuna](const QString& polku, const QString&) { se_LueFormi(polku, ikkuna); });
}

void se_LueMaarittely(const QString& etuliite, const std::function<void(const QString& polku, const QString& nimi)>& lue)
{
    auto* d = Lataa<frmMaarittelyLue>();
    d->lstNimi->clear();
    d->lstNimi->addItems(MaarittelyjenNimet(etuliite));
    d->Show(vbModal);
    if (gPeruttu) {
        if (IsLoaded(QStringLiteral("frmMaarittelyLue")))
            Unload(d);
        return;
    }
    // A list's current item can be unselected, so both are tested.
    const QString nimi = d->lstNimi->currentItem() && d->lstNimi->currentItem()->isSelected()
                             ? d->lstNimi->currentItem()->text()
                             : QString();
    // Nothing chosen names no file, so nothing is read.
    if (MaarittelynNimenVirhe(nimi).isEmpty())
        lue(MaarittelynPolku(etuliite, nimi), nimi);
    Unload(d);
}
