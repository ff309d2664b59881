/*
 * Runs the electronic return from the journal choice to the finished files. The callbacks in
 * TyviKutsut ask the questions, and the company facts and the targets are checked before any
 * return is written. KausiveroilmoituksenRivit then builds the lines and KirjoitaIlmoitus stores
 * them, once for each target given. The chosen journals go into the shared gKausiveroPvkt, from
 * which the tax period is found. A cancelled question ends the run with an empty result.
 */
#include "vatreturn/tyviajo.h"

#include "common/asetukset.h"
#include "common/kayttajakohtainen.h"
#include "common/pulma.h"
#include "common/tukityokalut.h"
#include "company/yritysovi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "vat/alvsaldot.h"
#include "vat/negalv.h"
#include "vatreturn/maksutiedot.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The name is later appended to the company folder's path, so a separator or ".." could lead out
// of that folder. "alv2403.oma" passes; "../alv.oma", a blank name and one holding a tab do not.
bool paljasNimi(const QString& nimi)
{
    if (nimi.trimmed().isEmpty() || nimi.contains(QLatin1Char('/')) || nimi.contains(QLatin1Char('\\')) ||
        nimi.contains(QStringLiteral("..")))
        return false;
    for (QChar c : nimi)
        if (c.category() == QChar::Other_Control) return false;
    return true;
}

bool kysyKylla(const QString& teksti)
{
    // No is the default button, so a hasty Enter neither overwrites a file nor continues the run.
    return MsgBox(teksti, vbYesNo + vbQuestion + vbDefaultButton2) == vbYes;
}

}  // namespace

QString TarkistaTyviKohteet(const QString& lahetys, const QString& kopio)
{
    // Ignores case, so "KIRJAT.QOP" is refused like "kirjat.qop".
    for (const QString& t : {lahetys, kopio})
        if (t.right(3).compare(QStringLiteral("qop"), Qt::CaseInsensitive) == 0)
            return QStringLiteral("qop on kirjanpitotietokannan tarkenne. Et voi käyttää sitä tiedostoa luodessasi.");
    // An empty copy name means that no copy is wanted, so only a filled box is checked.
    if (!kopio.isEmpty() && !paljasNimi(kopio)) return QStringLiteral("Anna pelkkä tiedoston nimi ilman kansiota.");
    // The filing file is appended to: it lies where the user may read and write.
    return YrityksenTiedostonEste(lahetys);
}

QString AjaSahkoinenKausiveroilmoitus(Tietokanta& avoin, const QString& kansioAnnettu, const TyviKutsut& kutsut)
{
    // Set only after the write loop, so a `return` inside the lambda, which leaves just the
    // lambda, hands the caller an empty path.
    QString naytetty;
    Suojaa(3805, QStringLiteral("TYVI"), QStringLiteral("alvKonekielinenKausiveroilmoitus2010"), [&] {
        const QString kansio = kansioAnnettu.endsWith(QLatin1Char('/')) ? kansioAnnettu : kansioAnnettu + QLatin1Char('/');
        const auto valinta = kutsut.valitsePaivakirjat();
        if (!valinta) return;
        // Stays set even when a later question is cancelled.
        gKausiveroPvkt = valinta->first;

        // Settlement check: the first journal without settlement rows asks once.
        for (const KausiveroPvk& p : gKausiveroPvkt) {
            if (OnkoLaskelmaKirjauksiaKausivero(kansio + p.tiedosto, p.taulukko)) continue;
            if (!kysyKylla(QStringLiteral("Ainakaan päiväkirjassa [") + p.kuukausi +
                           QStringLiteral("] ei ole ohjelmalla tehtyjä ALV-laskelmakirjauksia.\nTuotetaanko silti sähköinen veroilmoitus?")))
                return;
            break;
        }

        const auto kausi = EtsiKausiveroKausi(gKausiveroPvkt, valinta->second);
        if (!kausi) return;

        // The company facts go into the file as they are, or not at all.
        TyviTiedot tiedot;
        const QString perus = kansio + QStringLiteral("perus.oma");
        tiedot.ytunnus = fe_LueAsetus(perus, QString(), QStringLiteral("txtTieto(3)"));
        // The VAT contact phone, the company's general phone when none is stored.
        tiedot.puhelin = AlvYhteyspuhelin(kansio);
        // Checked before the target dialog opens; one unusable value ends the run with no file
        // touched.
        for (const auto& [koodi, arvo] : {std::pair{QStringLiteral("010"), tiedot.ytunnus}, std::pair{QStringLiteral("042"), tiedot.puhelin}}) {
            const QString viesti = TarkistaIlmoitusKentta(koodi, arvo);
            if (!viesti.isEmpty()) {
                MsgBox(viesti, vbCritical);
                return;
            }
        }

        const QString tyvialv = kansio + QStringLiteral("tyvialv.oma");
        // Computed once outside the loop, so a dialog shown again gets these same proposals, not
        // the user's last entries.
        const TyviEhdotus ehdotus = EhdotaTyviKohteet(*kausi, MuistettuTyviPolku(kansio), fe_LokaaliLevyasema(),
                                                      QDir(kansio).dirName());
        TyviKohteet kohteet;
        QString lahetys, kopio;
        bool jatkaLahetys = false, jatkaKopio = false;
        // Repeats the dialog until the targets pass the checks and the questions about existing
        // files are settled.
        for (;;) {
            const auto k = kutsut.kysyKohteet(ehdotus);
            if (!k) return;
            kohteet = *k;
            const QString virhe = TarkistaTyviKohteet(kohteet.lahetys, kohteet.kopio);
            if (!virhe.isEmpty()) {
                MsgBox(virhe, vbExclamation);
                continue;
            }
            lahetys = kohteet.lahetys.trimmed();
            kopio = kohteet.kopio.trimmed().isEmpty() ? QString() : kansio + kohteet.kopio.trimmed();
            if (lahetys.isEmpty() && kopio.isEmpty()) return;
            if (!lahetys.isEmpty()) {
                // Only the folder has to exist; the file itself may be new.
                const QString hakemisto = QFileInfo(lahetys).path();
                if (!QFileInfo(hakemisto).isDir()) {
                    MsgBox(QStringLiteral("Hakemistoa ") + hakemisto +
                           QStringLiteral(" ei ole olemassa. Valitse sellainen hakemisto, joka on olemassa."));
                    continue;
                }
            }
            bool uudelleen = false;
            // The pairs hold pointers, so the answers land in the outer flags, which are reset
            // each round. Yes to the first question overwrites, No and then Yes appends, and two
            // Noes set `uudelleen`, which skips the remaining target and reopens the dialog.
            for (auto [polku, jatka] : {std::pair{&lahetys, &jatkaLahetys}, std::pair{&kopio, &jatkaKopio}}) {
                *jatka = false;
                if (uudelleen || polku->isEmpty() || !QFileInfo::exists(*polku)) continue;
                if (kysyKylla(QStringLiteral("Tiedosto ") + *polku + QStringLiteral(" on jo levyllä. Tallennanko päälle?"))) continue;
                if (kysyKylla(QStringLiteral("Tallennanko tiedoston ") + *polku + QStringLiteral(" jatkeeksi?")))
                    *jatka = true;
                else
                    uudelleen = true;
            }
            if (!uudelleen) break;
        }
        // Stored before the return is written, so the next proposal can build on this path even if
        // the writing fails.
        se_KirjoitaTiedosto(tyvialv, lahetys);

        tiedot.korjaus = kutsut.kysyKorjaus ? kutsut.kysyKorjaus() : 0;
        const KausiveroValinnat& v = kohteet.valinnat;
        tiedot.huojennusSyy = v.huojennus ? v.huojennusSyy : 0;
        tiedot.maksuperuste = v.maksuperuste;
        const std::array<double, 3> huojennus = v.huojennus ? alv_ALValarajahuojennustieto(kausi->vuosi) : std::array<double, 3>{};

        for (const auto& [polku, jatka] : {std::pair{lahetys, jatkaLahetys}, std::pair{kopio, jatkaKopio}}) {
            if (polku.isEmpty()) continue;
            // The lines are built separately for each target because the running number depends on
            // the file: a sending file ending in "999:3" gets 4 while a fresh copy gets 1.
            // Warnings and the all-zero message therefore appear once per target.
            KirjoitaIlmoitus(polku, jatka, [&](int juokseva) {
                QStringList varoitukset;
                const KausiveroLuvut l = LaskeKausiveroLuvut(avoin, *kausi, huojennus, varoitukset);
                for (const QString& t : varoitukset) MsgBox(t, vbInformation);
                return KausiveroilmoituksenRivit(*kausi, l, tiedot, fe_AikaleimaIlmoitukseen(), juokseva, [] {
                    MsgBox(QStringLiteral("Alv-summat ovat nollia, joten teen EI-ALV-TOIMINTAA-ilmoituksen"), vbCritical);
                });
            });
        }

        naytetty = lahetys.isEmpty() ? kopio : lahetys;
        if (kutsut.nayta) kutsut.nayta(naytetty);
        if (v.leikepoyta) AsetaLeikepoytaTeksti(naytetty);
        if (v.selain && !TyviPalvelunOsoite().isEmpty()) se_AvaaUrlSelaimella(TyviPalvelunOsoite());
    });
    return naytetty;
}
