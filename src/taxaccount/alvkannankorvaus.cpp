/*
 * Swaps old VAT rates for new ones in period databases and keeps the table of rate pairs that
 * tells which. The table side opens or creates a small database, seeds it with default pairs, and
 * reads or rewrites it depending on who is logged in. The run side asks the user, gathers the
 * databases, copies them and hands each one to the single-database routine, which checks for
 * postings before it changes anything. Results come back as log lines, warnings and copy paths
 * collected in shared lists, which are written to work files once the databases have been gone
 * through.
 */
#include "taxaccount/alvkannankorvaus.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kayttajakohtainen.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/ulkoisetohjelmat.h"
#include "company/yritysovi.h"
#include "taxaccount/alvtilivarmuus.h"
#include "platform/db/tietokanta.h"
#include "platform/db/tietue.h"
#include "platform/db/virhe.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "taxaccount/alvtilisaannot.h"
#include "taxaccount/tilikaudenmuutos.h"
#include "platform/system/tyotiedostot.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <cmath>

namespace {

// The COUNT and DELETE statements below spell this table name out, so a change here must be made
// there too.
const QString kTaulu = QStringLiteral("Kannat");
const QString kVanha = QStringLiteral("Vanha verokanta");
const QString kUusi = QStringLiteral("Korvataan kannalla");

std::unique_ptr<Tietokanta> avaaTaulu()
{
    auto db = QFileInfo::exists(KorvaustaulunPolku()) ? Tietokanta::Avaa(KorvaustaulunPolku()) : Tietokanta::Luo(KorvaustaulunPolku());
    // A file that exists without the table gets it here, so callers can read and write without
    // checking. Both callers are reached only by a user who stores the table, because this may
    // write.
    if (!db->OnkoTaulu(kTaulu))
        db->LuoTaulu(kTaulu, {{kVanha, Kenttatyyppi::Teksti, 255}, {kUusi, Kenttatyyppi::Teksti, 255}}, true);
    return db;
}

std::vector<KannanKorvaus> oletusrivit()
{
    return {{QStringLiteral("22"), QStringLiteral("24")}, {QStringLiteral("12"), QStringLiteral("14")},
            {QStringLiteral("8"), QStringLiteral("10")}};
}

std::vector<KannanKorvaus> luetutRivit(Tietokanta& db)
{
    std::vector<KannanKorvaus> rivit;
    Tietue rs(db, kTaulu, TietueTyyppi::Snapshot);
    for (; !rs.Eof(); rs.MoveNext()) rivit.push_back({rs[kVanha].toString(), rs[kUusi].toString()});
    return rivit;
}

// The code form of a rate is its digits without a decimal mark: " 25,5 " gives "255", and "24"
// stays "24".
QString uusiKoodi(const QString& uusi)
{
    QString k = uusi.trimmed();
    return k.remove(QLatin1Char(',')).remove(QLatin1Char('.'));
}

}  // namespace

// The file name is joined on directly, so gJuurenPolku must end in a separator for the file to lie
// inside the data root.
QString KorvaustaulunPolku() { return gJuurenPolku + QStringLiteral("alvkordb.oma"); }

bool KorvaustaulunTallentaa()
{
    // An empty user name means nobody has logged in by name, and such a run stores the table just
    // as the main user does.
    return gPaakayttaja || gKayttajanimi.isEmpty();
}

std::vector<KannanKorvaus> LueKorvaukset()
{
    if (!KorvaustaulunTallentaa()) {
        // Read as stored, nothing written: the defaults stand in for a
        // table the main user has not made or has left empty.
        std::vector<KannanKorvaus> rivit;
        if (QFileInfo::exists(KorvaustaulunPolku())) {
            auto db = Tietokanta::Avaa(KorvaustaulunPolku(), true);
            // A file without the table leaves the list empty, so the default rows are returned
            // below just as for a missing file.
            if (db->OnkoTaulu(kTaulu)) rivit = luetutRivit(*db);
        }
        return rivit.empty() ? oletusrivit() : rivit;
    }
    auto db = avaaTaulu();
    if (db->Arvo(QStringLiteral("SELECT COUNT(*) FROM Kannat")).toInt() == 0)
        for (const KannanKorvaus& k : oletusrivit()) {
            Tietue rs(*db, kTaulu);
            rs.AddNew();
            rs.AsetaArvo(kVanha, k.vanha);
            rs.AsetaArvo(kUusi, k.uusi);
            rs.Update();
        }
    // Read back after any seeding, so the first call returns the same rows as later ones.
    return luetutRivit(*db);
}

void TallennaKorvaukset(const std::vector<KannanKorvaus>& rivit)
{
    if (!KorvaustaulunTallentaa()) return;
    auto db = avaaTaulu();
    // The deletion and the inserts share one transaction, confirmed only after the last row, so
    // the old rows are not given up for a half-written list.
    Tapahtuma t(*db);
    db->Suorita(QStringLiteral("DELETE FROM Kannat"));
    Tietue rs(*db, kTaulu);
    for (const KannanKorvaus& k : rivit) {
        rs.AddNew();
        rs.AsetaArvo(kVanha, k.vanha);
        rs.AsetaArvo(kUusi, k.uusi);
        rs.Update();
    }
    t.Vahvista();
}

KorvauksenTulos KorvaaVanhatAlvKannat(const QString& polku, const std::vector<KannanKorvaus>& rivit, QStringList& loki,
                                      QStringList* varoitukset, QStringList* kopiot)
{
    // Rows with a blank old rate must go before the searches below: every string contains the
    // empty string, so such a row would match each account.
    std::vector<KannanKorvaus> kaytetyt;
    for (const KannanKorvaus& k : rivit) {
        if (k.vanha.trimmed().isEmpty()) {
            if (varoitukset)
                *varoitukset << QStringLiteral("Korvausrivi ilman vanhaa verokantaa ohitettiin (uusi kanta ") + k.uusi + QStringLiteral(").");
            continue;
        }
        kaytetyt.push_back(k);
    }
    // A name at the top of the data root is no company's period, whatever
    // stands there (or nothing); a period of a company closed to the runner
    // is not named: its folder and files are not his to know.
    if (!gJuurenPolku.isEmpty() &&
        QDir::cleanPath(QFileInfo(polku).absolutePath()) == QDir::cleanPath(QDir(gJuurenPolku).absolutePath())) {
        loki << QStringLiteral("Ei käsitelty tietokantaa ") + polku +
                    QStringLiteral(": tilikausitietokannan on oltava yrityksen kansiossa datakansion alla.");
        return KorvauksenTulos::Ohitettu;
    }
    if (!YrityksenTiedostonEste(polku, false).isEmpty()) {
        loki << QStringLiteral("Ei käsitelty tilikautta, joka kuuluu yritykseen, johon sinulla ei ole oikeutta.");
        return KorvauksenTulos::Ohitettu;
    }
    // Set inside the change function and read after it. The function also ends normally when it
    // finds postings, so this flag is what tells an untouched database from a changed one.
    bool kirjauksia = false;
    QString syy, kopio;
    const MuutoksenTunnus tunnus{2223, QStringLiteral("frmKorvaaVanhatAlvKannat"), QStringLiteral("KorvaaVanhatAlvKannat")};
    const auto tulos = MuutaTilikausitietokantaa(
        polku, tunnus,
        [&](Tietokanta& db, QString& vaihe) {
            vaihe = QStringLiteral("3.");
            // The month column pairs: the chart's columns from the ninth on.
            const std::vector<Kentta> kentat = db.Kentat(QStringLiteral("Tilikartta"));
            // ALVtunnus is selected in front of the full row, so r[0] is the code and chart column
            // i sits at r[i + 1]. The ninth column, i = 8, is therefore read from r[9].
            const auto koodit = db.Rivit(QStringLiteral("SELECT ALVtunnus, * FROM Tilikartta"));
            for (const KannanKorvaus& k : kaytetyt) {
                const QString vanha = k.vanha.trimmed();
                for (const auto& r : koodit) {
                    if (!r[0].toString().contains(vanha)) continue;
                    for (size_t i = 8; i < kentat.size(); ++i)
                        if (r[static_cast<qsizetype>(i) + 1].toDouble() != 0.0) kirjauksia = true;
                }
            }
            // The check covers all the pairs before the first write, so one posting under one old
            // rate leaves the whole database as it was, including rates that have no postings.
            if (kirjauksia) return;
            vaihe = QStringLiteral("4.");
            // Pairs are applied in turn, each to the result of the one before, so their order
            // matters: 8 -> 12 followed by 12 -> 14 would take an 8 per cent row to 14. The
            // default pairs do not chain like this.
            for (const KannanKorvaus& k : kaytetyt) {
                const double vanha = fe_yleisval(k.vanha.trimmed());
                Tietue rs(db, QStringLiteral("ALVkannat"));
                for (; !rs.Eof(); rs.MoveNext()) {
                    // Percentages are compared as doubles with a small tolerance instead of exact
                    // equality.
                    if (std::abs(rs[QStringLiteral("Prosentti")].toDouble() - vanha) > 1e-9) continue;
                    rs.Edit();
                    // The code and the number part ways for a rate with decimals: "25,5" is stored
                    // as code "255" but as percentage 25.5.
                    rs.AsetaArvo(QStringLiteral("Koodi"), uusiKoodi(k.uusi));
                    rs.AsetaArvo(QStringLiteral("Prosentti"), fe_yleisval(k.uusi.trimmed()));
                    rs.Update();
                }
            }
            vaihe = QStringLiteral("5.");
            for (const KannanKorvaus& k : kaytetyt) {
                const QString vanha = k.vanha.trimmed();
                Tietue rs(db, QStringLiteral("Tilikartta"));
                for (; !rs.Eof(); rs.MoveNext()) {
                    QString koodi = rs[QStringLiteral("ALVtunnus")].toString();
                    if (!koodi.contains(vanha)) continue;
                    // Only the rate part of the code changes and the text around it stays. The new
                    // rate goes in without its decimal mark, in the same form as Koodi in the rate
                    // table.
                    koodi.replace(vanha, uusiKoodi(k.uusi));
                    rs.Edit();
                    rs.AsetaArvo(QStringLiteral("ALVtunnus"), koodi);
                    // The name gets the new rate as the user wrote it, decimal mark included,
                    // because it is text for people to read, unlike the code above.
                    rs.AsetaArvo(QStringLiteral("Tilinnimi"),
                                 VaihdaKantaNimessa(rs[QStringLiteral("Tilinnimi")].toString(), vanha, k.uusi.trimmed()));
                    rs.Update();
                }
            }
        },
        true, &syy, &kopio);
    // This comes before the postings are looked at, so the copy is listed even when the database
    // was then left alone.
    if (kopiot && (tulos == MuutoksenTulos::Tehty)) *kopiot << kopio;
    switch (tulos) {
    case MuutoksenTulos::Tehty:
        if (kirjauksia) {
            loki << QStringLiteral("Ei käsitelty tietokantaa ") + polku + QStringLiteral(", koska siellä oli kirjauksia vanhoilla verokannoilla.");
            return KorvauksenTulos::Kasittelematta;
        }
        return KorvauksenTulos::Kasitelty;
    case MuutoksenTulos::Estetty:
    case MuutoksenTulos::Varattu:
    case MuutoksenTulos::VarmuuskopioEpaonnistui:
        // A copy that failed (a full disk) leaves the database untouched and
        // is told in the log like any other database left untouched.
        loki << QStringLiteral("Ei käsitelty tietokantaa ") + polku + QStringLiteral(": ") + syy;
        return KorvauksenTulos::Ohitettu;
    default:
        return KorvauksenTulos::Epaonnistui;
    }
}

Korvausajo AjaKannanKorvaus(const Lisayskohde& kohde, const std::vector<KannanKorvaus>& rivit)
{
    Korvausajo ajo;
    QStringList loki, loki2, kopiot;
    // A return inside this function leaves only the guarded part; the code after the call still
    // runs.
    Suojaa(9111, QStringLiteral("frmKorvaaVanhatAlvKannat"), QStringLiteral("cmdAloita_Click"), [&] {
        QStringList tietokannat;
        if (kohde.tapa == Kohdetapa::Yksi) {
            if (MsgBox(QStringLiteral("Tehdään taulukon mukaiset korvaamiset tietokannassa ") + kohde.tietokanta +
                           QStringLiteral(" olevaan tilikarttaan"),
                       vbYesNo | vbDefaultButton2) != vbYes)
                return;
            // No copy is taken in advance for a single database; the change frame makes its own.
            tietokannat << kohde.tietokanta;
        } else {
            const QString ehto = kohde.tapa == Kohdetapa::Teksti
                                     ? QStringLiteral(", jos qop-tiedoston nimessä on ") + kohde.teksti
                                     : QString();
            if (MsgBox(QStringLiteral("Tehdään taulukon mukaiset korvaamiset kaikkiin hakemiston ") + kohde.kansio +
                           QStringLiteral(" alla olevien tilikausitietokantojen tilikarttoihin") + ehto,
                       vbYesNo | vbDefaultButton2) != vbYes)
                return;
            Tiimalasi t;
            const QString kansio = IlmanLoppuviivoja(kohde.kansio, true);
            tietokannat = KohdeTietokannat(kansio, kohde.tapa == Kohdetapa::Teksti ? kohde.teksti : QString());
            // The databases the run may change are copied first, and nothing
            // else of the tree: not the books of companies the user has no
            // right to, nor the data root's own files. A copy that fails
            // stops the run.
            QStringList muutettavat;
            // Closed databases are left out of the copy but stay in tietokannat, so the run still
            // reaches them and logs them as skipped.
            for (const QString& polku : tietokannat)
                if (YrityksenTiedostonEste(polku, false).isEmpty()) muutettavat << polku;
            try {
                kopiot << VarmuuskopioiTietokannat(kansio, muutettavat, QDateTime::currentDateTime());
            } catch (const Virhe& v) {
                MsgBox(QStringLiteral("Kansion varmuuskopiointi epäonnistui, joten alv-kantoja ei korvattu:\n") + v.viesti, vbCritical);
                return;
            }
        }
        // Set only after the question is accepted and any folder copy has succeeded, so the caller
        // can tell a started run from one that ended earlier.
        ajo.aloitettu = true;
        Tiimalasi t;
        for (const QString& polku : tietokannat) {
            switch (KorvaaVanhatAlvKannat(polku, rivit, loki, &loki2, &kopiot)) {
            case KorvauksenTulos::Kasitelty: ++ajo.kasitelty; break;
            case KorvauksenTulos::Kasittelematta: ++ajo.kasittelematta; break;
            // Skipped and failed databases are counted in neither figure, so the two may add up to
            // less than the number of databases found.
            default: break;
            }
        }
        // Each database adds the same warning for the same blank row, so three databases and one
        // such row would give three equal lines; one is kept. The lines about closed companies,
        // which carry no path, also shrink to one.
        loki.removeDuplicates();
        loki2.removeDuplicates();
    });
    const QString kr = QStringLiteral("\r\n");
    // Where each copy went: in the joined log, and named in the summary.
    QStringList kopiorivit;
    for (const QString& k : kopiot) kopiorivit << QStringLiteral("Varmuuskopio: ") + k;
    const QStringList kaikki = loki + loki2 + kopiorivit;
    // The run's own logs, kept while the program runs.
    for (const auto& [laji, rivit] : {std::pair{QStringLiteral("~alvkorv.tmp"), loki},
                                      std::pair{QStringLiteral("~alvkor2.tmp"), loki2},
                                      std::pair{QStringLiteral("~alvkor3.tmp"), kaikki}}) {
        OmaValiaikainen tyo = UusiTyotiedosto(fe_AikaleimaTyontekijakansio(), laji);
        se_KirjoitaTiedosto(tyo.Polku(), rivit.join(kr));
        // Overwritten on each pass, so the joined log, written last, is the one that the summary
        // and the viewer use. The path must be taken before the file object is moved away below.
        ajo.loki = tyo.Polku();
        PidaTyotiedosto(std::move(tyo));
    }
    // Up to five copies are described in the message itself; from the sixth on it points to the
    // log, which lists them all.
    MsgBox(QStringLiteral("Vanhojen alv-kantojen korvaaminen uusilla on valmis!\n\nKäsiteltiin ") + QString::number(ajo.kasitelty) +
           QStringLiteral(" kpl tilikausitietokantoja.\nKäsittelemättä jätettiin ") + QString::number(ajo.kasittelematta) +
           QStringLiteral(" kpl tilikausitietokantoja, koska niissä oli kirjauksia vanhoissa kannoissa.") +
           (kopiot.size() > 5 ? QStringLiteral("\n\nVarmuuskopiot ennen muutosta on lueteltu lokissa:\n") + ajo.loki
                              : VarmuuskopioidenKertomus(kopiot)));
    if (!kaikki.isEmpty()) se_AvaaMuistioon2(ajo.loki);
    return ajo;
}
