/*
 * Computes the result of the open month and of the period to date from the chart of accounts, and
 * shows both in one message. Voitonlasku first asks for the highest balance-sheet account, then
 * refreshes the month balances, and only then lets LaskeVoitto sum the columns, since the sums are
 * read from the stored balances. Sums are whole cents throughout; VoittoViesti formats them.
 */
#include "documents/voitonlasku.h"

#include "common/kaannos.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "documents/formVoitonlasku.h"
#include "journal/istunto.h"
#include "journal/saldopaivitys.h"
#include "platform/db/tietokanta.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "statements/tptaulukko.h"

#include <QCoreApplication>
#include <QPointer>
#include <cmath>

namespace {
// While this is empty, Voitonlasku asks with the window.
VoitonlaskunKysyja kysyja;

// The window stays loaded (hidden) so that a typed limit stays in it.
QPointer<formVoitonlasku> ikkuna;

std::optional<QString> KysyIkkunalla()
{
    if (!ikkuna) ikkuna = new formVoitonlasku;
    gVoitonlaskuOK = 0;  // the close box counts as "Peruuta"
    ikkuna->Show(vbModal);
    // The QPointer is tested again because the window may have been destroyed while the modal loop
    // ran.
    if (!ikkuna || gVoitonlaskuOK != -1) return std::nullopt;
    return ikkuna->Raja();
}

}  // namespace

void AsetaVoitonlaskunKysyja(VoitonlaskunKysyja k) { kysyja = std::move(k); }

Voitto LaskeVoitto(Tietokanta& db, const QString& ylaraja, int kuukausi)
{
    // The month columns by their place in the chart: the pair of month m
    // stands at fields 2m + 6 and 2m + 7 (month 0 the opening pair).
    const std::vector<Kentta> kentat = db.Kentat(QStringLiteral("Tilikartta"));
    QStringList sarakkeet;
    for (int m = 0; m <= kuukausi; ++m) {
        // Month 3 stands at fields 12 and 13.
        const size_t d = size_t(2 * m + 6);
        if (d + 1 >= kentat.size())
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Tilikartassa ei ole kuukauden %1 saldosarakkeita.").arg(m));
        sarakkeet << Lainaa(kentat[d].nimi) << Lainaa(kentat[d + 1].nimi);
    }
    Voitto v;
    for (const QVariantList& r :
         db.Rivit(QStringLiteral("SELECT %1 FROM Tilikartta WHERE Tilinumero <= ?").arg(sarakkeet.join(QLatin1Char(','))),
                  {ylaraja})) {
        for (int m = 0; m <= kuukausi; ++m) {
            // The row holds only the selected columns, so month m is at 2m and 2m + 1 here,
            // without the chart's offset of 6. Subtracting whole cents lets no rounding error
            // build up over the accounts.
            const qint64 erotus = SentitSuoraan(SoluEuroina(r[2 * m])) - SentitSuoraan(SoluEuroina(r[2 * m + 1]));
            v.alusta += erotus;
            if (m == kuukausi) v.kuukausi += erotus;
        }
    }
    return v;
}

QString VoittoViesti(const Voitto& v)
{
    return KielelleRuu(QStringLiteral("Tämän kuun tulos = ")) + TpMuotoile(v.kuukausi) + QLatin1Char('\n') +
           KielelleRuu(QStringLiteral("Tulos tilikauden alusta = ")) + TpMuotoile(v.alusta);
}

void Voitonlasku()
{
    const std::optional<QString> raja = kysyja ? kysyja() : KysyIkkunalla();
    if (!raja) return;
    Suojaa(381, QString(), QStringLiteral("Voitonlasku"), [&] {
        QCoreApplication::processEvents();
        Voitto v;
        {
            // The inner block ends the hourglass before the message box opens.
            Tiimalasi tiimalasi;
            PaivitaTamanKuunSaldot(QStringLiteral("tulostetaan"), 1, 1);
            Kirjanpitoistunto& istunto = Istunto();
            // With no journal open the month is 0, and both figures then show the opening balances
            // alone.
            const int kuukausi = istunto.PvkAuki() ? PvkSarjaNumero(istunto.PvkTaulu()) : 0;
            v = LaskeVoitto(istunto.db(), *raja, kuukausi);
        }
        MsgBox(VoittoViesti(v), vbInformation);
    });
    PalautaOsoitin();
}
