/*
 * Compares the chart of accounts with itself to list which 10 % VAT accounts have a 14 %
 * counterpart, and returns the result as plain text. The two click handlers differ in the identity
 * they report errors under and in one flag, and both go through raportoi. That function opens the
 * period database, has Alv1014Teksti compose the text, and then hands it to the viewer and the
 * clipboard. The chart is read once into memory, and the matching works on that copy.
 */
#include "taxaccount/alv1014.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"

#include <vector>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

struct Tili {
    QString numero, koodi, nimi;
};

QString sarakkeet(const Tili& t) { return va(t.numero, 9) + va(t.koodi, 7); }

// Matches anywhere in the code and is case-sensitive: "ABN10" counts, while "MA10" does not,
// because neither N10 nor B10 occurs in it.
bool onKymmenen(const QString& koodi) { return koodi.contains(QStringLiteral("N10")) || koodi.contains(QStringLiteral("B10")); }
bool onNelitoista(const QString& koodi) { return koodi.contains(QStringLiteral("N14")) || koodi.contains(QStringLiteral("B14")); }

void raportoi(long vaihe, const QString& moduuli, const QString& rutiini, bool paivakirjaversio)
{
    Suojaa(vaihe, moduuli, rutiini, [&] {
        // Held by pointer because only the journal variant shows the hourglass. It lives until the
        // lambda ends, so it also covers the viewer call.
        std::unique_ptr<Tiimalasi> tiimalasi;
        if (paivakirjaversio) tiimalasi = std::make_unique<Tiimalasi>();
        // Thrown inside the guarded lambda, so a period that is not open is reported under the
        // module and routine names passed in.
        if (gTilikausiTietokanta.isEmpty()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Tilikausi ei ole auki"));
        Yhteys y(gTilikausiTietokanta);
        const QString teksti = Alv1014Teksti(y.db(), gTilikausiTietokanta, paivakirjaversio);
        // A chart without accounts ends here, before the work file and the clipboard are touched.
        if (teksti.isEmpty()) return;
        se_NaytaTekstiTyotiedostona(gTyoKansio, QStringLiteral("~ALV10tilit.txt"), teksti);
        se_TekstiLeikepoydalle(teksti);
    });
}

}  // namespace

QString Alv1014Teksti(Tietokanta& db, const QString& polku, bool paivakirjaversio)
{
    std::vector<Tili> tilit;
    // IFNULL turns null fields into empty strings for the text comparisons below. The rowid order
    // decides which account is found first when several would match.
    for (const QVariantList& r : db.Rivit(QStringLiteral("SELECT IFNULL(Tilinumero, ''), IFNULL(ALVtunnus, ''), "
                                                         "IFNULL(Tilinnimi, '') FROM Tilikartta ORDER BY rowid")))
        tilit.push_back({r[0].toString(), r[1].toString(), r[2].toString()});
    if (tilit.empty()) return QString();
    const auto samat = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; };

    QString teksti = QStringLiteral("Tilikausitietokanta: ") + polku + kCrLf;
    QString parit, neljatoista;
    bool puuttuviaNaytetty = false;
    // Each 10 % account ends up either in teksti as missing or in parit with its twin. The two are
    // joined only at the end, so the accounts needing attention come first.
    for (const Tili& t : tilit) {
        if (!onKymmenen(t.koodi)) {
            if (paivakirjaversio && onNelitoista(t.koodi)) neljatoista += sarakkeet(t) + t.nimi + kCrLf;
            continue;
        }
        // "ABN10" gives "ABN" + "14" = "ABN14". The name is treated likewise, "Ostot 10 %"
        // becoming "Ostot 14 %".
        const QString koodi = t.koodi.trimmed().left(3) + QStringLiteral("14");
        const QString nimi = t.nimi.trimmed().replace(QStringLiteral("10"), QStringLiteral("14"));
        const Tili* pari = nullptr;
        // Code and name must both match, since several accounts may share a code. The first match
        // in stored order wins.
        for (const Tili& u : tilit)
            if (samat(u.koodi, koodi) && samat(u.nimi, nimi)) {
                pari = &u;
                break;
            }
        if (!pari) {
            if (!puuttuviaNaytetty)
                teksti += QStringLiteral("Tarkista, onko vastaavaa ALV 14% tiliä tai tarvitseeko sellainen lisätä:") + kCrLf + kCrLf;
            puuttuviaNaytetty = true;
            teksti += sarakkeet(t) + va(t.nimi, 31) + QStringLiteral("<<== ei löytynyt vastaavaa ALV 14% tiliä, tarkista?") + kCrLf;
            // A "lehdet" account may have its counterpart under a "kirjat" name, so the first such
            // account with the sought code is offered as a question. The account still counts as
            // missing.
            if (t.nimi.toLower().contains(QStringLiteral("lehdet"))) {
                for (const Tili& u : tilit)
                    if (samat(u.koodi, koodi) && u.nimi.contains(QStringLiteral("kirjat"), Qt::CaseInsensitive)) {
                        teksti += QLatin1Char('(') + va(u.numero, 8) + va(u.koodi, 7) + u.nimi +
                                  QStringLiteral("  <<== onko tämä vastaava ALV 14% tili?) ") + kCrLf;
                        break;
                    }
            }
            // Skips the pair output below, which dereferences pari.
            continue;
        }
        // An empty parit means no pair has been found yet, so the heading is written once, with
        // the first pair. The underline is 50 or 51 dashes because one heading ends in a colon.
        if (parit.isEmpty())
            parit = kCrLf +
                    (paivakirjaversio ? QStringLiteral("Nämä ovat ok, näille löytyi vastaavaa ALV 14% tili")
                                      : QStringLiteral("Nämä ovat ok, näille löytyi vastaavaa ALV 14% tili:")) +
                    kCrLf + fe_repeat(paivakirjaversio ? 50 : 51, QStringLiteral("-")) + kCrLf;
        parit += sarakkeet(t) + t.nimi + kCrLf + sarakkeet(*pari) + pari->nimi + kCrLf + kCrLf;
    }
    // The code must be equal after trimming, including upper and lower case, unlike the twin
    // search above.
    const auto onKoodi = [&](const char* k) {
        for (const Tili& t : tilit)
            if (t.koodi.trimmed() == QString::fromLatin1(k)) return true;
        return false;
    };
    if (!onKoodi("MA14"))
        teksti += QStringLiteral("MA14 tili puuttuu, jolle kirjataan 14% myynnin ALV <<== lisää tili, jos ALV 14% myyntiä ") + kCrLf;
    if (!onKoodi("OA14"))
        teksti += QStringLiteral("OA14 tili puuttuu, jolle kirjataan 14% ostojen ALV <<== lisää tili, jos ALV 14% ostoja") + kCrLf;
    teksti += fe_repeat(98, QStringLiteral("-")) + kCrLf + parit + kCrLf + kCrLf;
    if (paivakirjaversio && !neljatoista.isEmpty())
        teksti += QStringLiteral("Tilikartassa on seuraavat ALV 14% tilit") + kCrLf + fe_repeat(39, QStringLiteral("-")) + kCrLf +
                  neljatoista + kCrLf + kCrLf;
    return teksti;
}

void mnuRaportoiALV1014_Click()
{
    raportoi(202412062, QStringLiteral("formKirjaus"), QStringLiteral("mnuRaportoiALV1014_Click"), true);
}

void qo_RaportoiALV1014_Click()
{
    raportoi(20241207, QStringLiteral("kirjaus"), QStringLiteral("qo_RaportoiALV1014_Click"), false);
}
