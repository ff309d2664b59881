/*
 * Carries out a caller's change on a period database behind a row of checks: place and rights,
 * other users, then a verified copy and one transaction. The change runs on the session's own
 * connection when this program has the period open, otherwise on a connection made for it. A
 * refusal goes through one local function that hands out the reason and shows it unless silenced,
 * while an error inside the transaction is reported by Suojaa.
 */
#include "taxaccount/tilikaudenmuutos.h"

#include "company/yritysovi.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "company/oikeudet.h"
#include "journal/aputilikartta.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tiedostolukot.h"
#include "platform/forms/vuorovaikutus.h"
#include "taxaccount/alvtilivarmuus.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

// "" when the file may be changed, else the reason.
QString esto(const QString& polku)
{
    const QFileInfo f(polku);
    if (!f.isFile() || f.isSymLink() || !OnkoTietokantatiedosto(polku))
        return QStringLiteral("Tiedosto ei ole tilikausitietokanta: ") + polku;
    const QString juuri = QFileInfo(gJuurenPolku).canonicalFilePath();
    const QString kansio = QFileInfo(f.canonicalFilePath()).absolutePath();
    // The file's folder must be a direct child of the data root: with the root /data,
    // /data/Firma/a.qop passes, but /data/a.qop and /data/Firma/vanha/a.qop do not. Canonical
    // paths are compared so that links on the way cannot change the answer; a missing root gives
    // an empty path and is refused.
    if (juuri.isEmpty() || QFileInfo(kansio).absolutePath() != juuri)
        return QStringLiteral("Tilikausitietokannan on oltava yrityksen kansiossa datakansion alla: ") + polku;
    if (const QString este = YrityksenTiedostonEste(polku, false); !este.isEmpty()) return este;
    try {
        auto db = Tietokanta::Avaa(polku, true);
        if (!db->OnkoTaulu(QStringLiteral("Tilikartta"))) return QStringLiteral("Tiedosto ei ole tilikausitietokanta: ") + polku;
    } catch (const Virhe&) {
        return QStringLiteral("Tiedosto ei ole tilikausitietokanta: ") + polku;
    }
    return QString();
}

}  // namespace

MuutoksenTulos MuutaTilikausitietokantaa(const QString& polku, const MuutoksenTunnus& tunnus,
                                         const std::function<void(Tietokanta&, QString&)>& muutos, bool hiljaa,
                                         QString* syy, QString* kopio)
{
    const auto kieltaydy = [&](MuutoksenTulos t, const QString& miksi) {
        if (syy) *syy = miksi;
        if (!hiljaa) MsgBox(miksi, vbExclamation);
        return t;
    };
    const QString miksi = esto(polku);
    if (!miksi.isEmpty()) return kieltaydy(MuutoksenTulos::Estetty, miksi);
    // A period that this program does not have open is held for the change:
    // a session of another running copy (even an idle one) refuses it.
    std::unique_ptr<Kayttolukko> varaus;
    // The reservation is skipped for the program's own open period and otherwise lives until this
    // function returns, so it covers the copy and the change.
    Kirjanpitoistunto* oma = AvoinIstunto();
    if (!oma || !oma->OnSamaTietokanta(polku)) {
        varaus = Kayttolukko::Ota(polku, Kayttolukko::Laji::Yksin);
        if (!varaus)
            return kieltaydy(MuutoksenTulos::Varattu, QStringLiteral("Tilikausitietokanta on toisen käytössä, sitä ei muutettu: ") + polku);
    }
    if (Tietokanta::Varattu(polku))
        return kieltaydy(MuutoksenTulos::Varattu, QStringLiteral("Tilikausitietokanta on toisen käytössä, sitä ei muutettu: ") + polku);

    QString vaihe, kopioSyy;
    // The target path is fixed once and given to the caller before the copy is tried, so a path in
    // `kopio` does not prove that the copy exists.
    const QString kohde = AutomaattinenVarmuuskansio(polku, QDateTime::currentDateTime()) + QFileInfo(polku).fileName();
    if (kopio) *kopio = kohde;
    MuutoksenTulos tulos = MuutoksenTulos::Tehty;
    const bool ok = Suojaa(
        tunnus.vaihe, tunnus.moduuli, tunnus.rutiini,
        [&] {
            // The write lock first: no other connection changes the file
            // between the copy and the change.
            const QString lukitse = QStringLiteral("UPDATE Tilikartta SET Tilinumero = Tilinumero WHERE 0");
            if (Kirjanpitoistunto* istunto = AvoinIstunto(); istunto && istunto->OnSamaTietokanta(polku)) {
                // The open period changes on the session's own connection, so
                // its windows hear of it after the commit.
                IstunnonTapahtuma t(*istunto);
                // The WHERE 0 touches no row; the statement is run only for the write lock.
                istunto->db().Suorita(lukitse);
                if (!VarmistettuKopio(polku, kohde, &kopioSyy)) {
                    // Returning without Vahvista gives up the transaction before the change has
                    // begun.
                    tulos = MuutoksenTulos::VarmuuskopioEpaonnistui;
                    return;
                }
                muutos(istunto->db(), vaihe);
                // An auxiliary chart that exists is made anew after the change and before the
                // commit, so both are saved together.
                if (aputilikartta::Olemassa(*istunto)) aputilikartta::Luo(*istunto);
                t.Ilmoita({Muutos::Rivit, QStringLiteral("ALVkannat"), {}});
                t.Ilmoita({Muutos::Tilikartta, QString(), {}});
                t.Vahvista();
                return;
            }
            auto db = Tietokanta::Avaa(polku);
            // Declared after the connection, so the transaction ends before the connection is
            // closed.
            Tapahtuma t(*db);
            db->Suorita(lukitse);
            if (!VarmistettuKopio(polku, kohde, &kopioSyy)) {
                tulos = MuutoksenTulos::VarmuuskopioEpaonnistui;
                return;
            }
            muutos(*db, vaihe);
            t.Vahvista();
        },
        &vaihe);
    // Suojaa has already reported the error with the last stage text; `syy` is not set on this
    // path.
    if (!ok) return MuutoksenTulos::Epaonnistui;
    // Told only after the lock is released.
    if (tulos == MuutoksenTulos::VarmuuskopioEpaonnistui)
        return kieltaydy(tulos, QStringLiteral("Varmuuskopiointi epäonnistui, tilikarttaa ei muutettu.\n") + polku + QStringLiteral(" ->") +
                                    kohde + QLatin1Char('\n') + kopioSyy);
    return tulos;
}
