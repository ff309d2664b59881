/*
 * Finds vouchers whose debit and credit amounts differ and offers the list for the clipboard.
 * DkErot runs one grouped query on a journal table and returns entries with the difference in
 * cents. The two DkTekstit builders turn such entries into a message and a clipboard text, both
 * formatted line by line through DkEroRivi. An empty pair of texts means that nothing was found,
 * and kysyJaKopioi chooses its message box by that. The two commands at the end differ in scope:
 * one takes the open journal and also refreshes the status panel, the other goes through the
 * tables of PaivakirjaTaulut.
 */
#include "queries/search/dkerot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "common/ulkoisetohjelmat.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "journal/dkero.h"
#include "journal/istunto.h"
#include "platform/db/lukija.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "output/tulostusasetukset.h"

#include <cmath>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

QString eroTeksti(qint64 sentit)
{
    // The sign is split off first because integer division loses it for amounts under one euro: -5
    // / 100 is 0, yet the text must be "-0,05". The cents are padded to two digits, so 1205 gives
    // "12,05".
    const qint64 a = sentit < 0 ? -sentit : sentit;
    return QStringLiteral("%1%2,%3")
        .arg(sentit < 0 ? QStringLiteral("-") : QString())
        .arg(a / 100)
        .arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString alku() { return KielelleRuu(QStringLiteral("Seuraavissa tositteissa on debet-kredit -eroa:")) + kCrLf; }

bool seliteMukaan()
{
    return ValintaruutuTiedostossa(OhjelmanTiedosto(QStringLiteral("leikedes.oma")), QStringLiteral("chkDKEroonSelite"));
}

void kysyJaKopioi(const DkTekstit& t)
{
    // The builders leave viesti empty just when there were no entries, since otherwise it starts
    // with the heading of alku.
    if (t.viesti.isEmpty()) {
        MsgBox(KielelleRuu(QStringLiteral("O.K.! En löytänyt debet-kredit-erottavia tositteita!")), vbInformation);
        return;
    }
    if (MsgBox(t.viesti + kCrLf + KielelleRuu(QStringLiteral("Kopioidaanko leikepöydälle?")), vbQuestion | vbYesNo,
               KielelleRuu(QStringLiteral("Tositteet, joissa on debet/kredit eroa"))) == vbYes)
        se_TekstiLeikepoydalle(t.leike);
}

} // namespace

std::vector<DkEro> DkErot(Tietokanta& db, const QString& taulu, bool jokarivi)
{
    // The difference is that of the status panel (PaivitaDKero): the stored
    // euros summed, a difference below 0.0001 counting as 0, and the
    // difference rounded to cents once for its line (common/sentit.h).
    const QString puoli = QStringLiteral("trim(coalesce(%1, '')) NOT IN ('', '****')");
    // A row with a real account on both sides is counted in both totals and cancels itself out.
    // total() gives 0.0 where sum() would give Null, so a group with no debit or no credit rows
    // still yields a number. The Null test in the WHERE below is needed because Null <> -1 is not
    // true in SQL and would drop the rows without a number.
    const QString d = QStringLiteral("total(CASE WHEN %1 THEN coalesce(Summa, 0) ELSE 0 END)").arg(puoli.arg(QStringLiteral("Debet")));
    const QString k = QStringLiteral("total(CASE WHEN %1 THEN coalesce(Summa, 0) ELSE 0 END)").arg(puoli.arg(QStringLiteral("Kredit")));
    // The bare Selite1 comes from the row of min(Rivijarjestys): the voucher's first row.
    const QString sql = QStringLiteral("SELECT Tositenumero, trim(coalesce(Tositelaji, '')) AS laji, %1 - %2, "
                                       "min(%3), Selite1 FROM %4 WHERE Tositenumero IS NULL OR Tositenumero <> -1 "
                                       "GROUP BY Tositenumero, laji ORDER BY Tositenumero, laji")
                            .arg(d, k, Lainaa(kRivijarjestys), Lainaa(taulu));
    // In the "jokarivi" numbering this one figure replaces the difference of each group, so the
    // loop below lists either all the groups or none.
    double koko = 0;
    if (jokarivi) koko = SoluEuroina(db.Arvo(QStringLiteral("SELECT %1 - %2 FROM %3").arg(d, k, Lainaa(taulu))));
    std::vector<DkEro> t;
    const QString nimi = PvkNayttonimi(taulu);
    Lukija r(db, sql);
    while (r.Seuraava()) {
        const double ero = jokarivi ? koko : SoluEuroina(r, 2);
        if (std::fabs(ero) < 0.0001) continue;
        DkEro e;
        // Null is kept apart from 0 so that DkEroRivi can leave the number blank.
        e.tositenumero = r.OnNull(0) ? QVariant() : QVariant(r.Kokonaisluku(0));
        e.laji = r.Teksti(1);
        e.eroSentit = Sentit_fe_KaksDes(ero);
        e.selite = r.Teksti(4);
        e.paivakirja = nimi;
        t.push_back(std::move(e));
    }
    return t;
}

// With the description asked for, voucher 12 of type ML, description Vuokra and 1205 cents gives
// "12  tositelajissa ML  Vuokra (12,05)". An empty type drops its whole part, label included.
QString DkEroRivi(const DkEro& e, bool selite)
{
    QString s = (e.tositenumero.isNull() ? QString() : QString::number(e.tositenumero.toLongLong())) +
                QStringLiteral("  ");
    if (!e.laji.isEmpty()) s += KielelleRuu(QStringLiteral("tositelajissa ")) + e.laji + QStringLiteral("  ");
    if (selite) s += e.selite + QLatin1Char(' ');
    return s + QLatin1Char('(') + eroTeksti(e.eroSentit) + QLatin1Char(')') + kCrLf;
}

// With 23 entries the message shows the first 20 and then "sekä 3 lisää", while the clipboard text
// gets all 23.
DkTekstit DkTekstitPaivakirjalle(const std::vector<DkEro>& erot, bool selite)
{
    DkTekstit t;
    if (erot.empty()) return t;
    t.viesti = t.leike = alku();
    for (size_t i = 0; i < erot.size(); ++i) {
        const QString r = DkEroRivi(erot[i], selite);
        t.leike += r;
        if (i < 20) t.viesti += r;
    }
    if (erot.size() > 20)
        t.viesti += kCrLf + QStringLiteral("sekä ") + QString::number(erot.size() - 20) + QStringLiteral(" lisää");
    return t;
}

DkTekstit DkTekstitTilikaudelle(const std::vector<DkEro>& erot, bool selite)
{
    // Here the message is not shortened, so both texts are the same.
    DkTekstit t;
    if (erot.empty()) return t;
    t.viesti = alku();
    for (const DkEro& e : erot) t.viesti += QLatin1Char(' ') + e.paivakirja + QStringLiteral(": ") + DkEroRivi(e, selite);
    t.leike = t.viesti;
    return t;
}

void EtsiDKerottavat()
{
    Suojaa(156, QString(), QStringLiteral("EtsiDKerottavat"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        if (!istunto.PvkAuki()) return;
        DkTekstit t;
        {
            // The inner block ends the life of odota before kysyJaKopioi puts up its message box.
            Tiimalasi odota;
            const auto erot =
                DkErot(istunto.db(), istunto.PvkTaulu(), TosnoKasvatus().trimmed() == QLatin1String("jokarivi"));
            t = DkTekstitPaivakirjalle(erot, seliteMukaan());
            // The status panel shows the last voucher's difference, as after a walk.
            if (!erot.empty()) PaivitaDKero(istunto, erot.back().tositenumero.toLongLong(), erot.back().laji);
        }
        kysyJaKopioi(t);
    });
}

void EtsiDKerottavatKokoTilikaudesta()
{
    Suojaa(156, QString(), QStringLiteral("EtsiDKerottavatKokoTilikaudesta"), [] {
        Kirjanpitoistunto& istunto = Istunto();
        DkTekstit t;
        {
            Tiimalasi odota;
            const bool jokarivi = TosnoKasvatus().trimmed() == QLatin1String("jokarivi");
            std::vector<DkEro> kaikki;
            // Entries stay grouped by journal in the order of PaivakirjaTaulut, and within a
            // journal in the order of DkErot. No open journal is required, and the status panel is
            // left as it is.
            for (const QString& taulu : PaivakirjaTaulut(istunto.db())) {
                auto erot = DkErot(istunto.db(), taulu, jokarivi);
                kaikki.insert(kaikki.end(), std::make_move_iterator(erot.begin()), std::make_move_iterator(erot.end()));
            }
            t = DkTekstitTilikaudelle(kaikki, seliteMukaan());
        }
        kysyJaKopioi(t);
    });
}
