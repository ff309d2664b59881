/*
 * Makes the recording printer current, sets the job start's globals to known values and answers
 * the printer question from the script through frmTulostin, so that its own OK routine makes the
 * choice; the destructor undoes the hooks.
 */
#include "tulostusapu.h"

#include "common/globals.h"
#include "output/frmTulostin.h"
#include "platform/forms/ikkunat.h"
#include "platform/system/tekstitiedosto.h"

#include <QComboBox>

Tulostustesti::Tulostustesti() : tallennin(AsetaTallennin())
{
    gEiTulostinKysymysta = 0;
    gTulostusAloitettu = 0;
    gHiljennaVirhe482.clear();
    gRahayksikko = QStringLiteral("EURO");
    gTulostuspaiva = QStringLiteral("5.3.2024");
    se_VaihdaTulostinUnohda();
    AsetaTulostinvalinnanNayttaja([this] {
        ++kysyttiin;
        const QString nimi = UI().ValitseTulostin(Printer().DeviceName());
        if (nimi.isEmpty()) {
            gPeruttu = -1;
            return;
        }
        auto* f = new frmTulostin();
        f->Form_Load();
        // A name not in the list gives index -1, which leaves nothing selected.
        f->lst->setCurrentIndex(f->lst->findText(nimi));
        f->txtKpl->setCurrentText(kopiot);
        // Counts as cancelled unless cmdOK_Click decides otherwise.
        gPeruttu = -1;
        f->cmdOK_Click();
        Unload(f);
    });
}

Tulostustesti::~Tulostustesti()
{
    // The function holds this object's pointer, so it must not outlive it.
    AsetaTulostinvalinnanNayttaja(nullptr);
    AsetaTulostin(nullptr);
    gRahayksikko.clear();
}

void Tulostustesti::KirjoitaJuureen(const QString& nimi, const QString& teksti)
{
    KirjoitaTeksti(juuri() + nimi, teksti);
}

void Tulostustesti::KirjoitaYritykseen(const QString& nimi, const QString& teksti)
{
    KirjoitaTeksti(yritysKansio() + nimi, teksti);
}

QString Odotettu(const QString& nimi)
{
    QFile f(QStringLiteral("odotetut/") + nimi + QStringLiteral(".txt"));
    // The returned text names the absent file, so a failed comparison shows the cause.
    if (!f.open(QIODevice::ReadOnly))
        return QStringLiteral("(puuttuu: odotetut/%1.txt)").arg(nimi);
    return QString::fromUtf8(f.readAll());
}
