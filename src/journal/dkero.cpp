/*
 * Sums journal amounts by which account sides are real, adds up an account's chart columns before
 * the open month, and writes the "****" placeholder into account sides. The forms without a
 * session use AvoinIstunto and give 0 or do nothing when there is none. PaivitaDKero asks
 * TosnoKasvatus whether to sum one voucher or the whole journal, then passes the result to nayta
 * and gDKero. TahdellaTaydennetty tells in memory what the UPDATE in taydennaTahdet would leave,
 * so a change to one must be made in the other.
 */
#include "journal/dkero.h"

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "journal/istunto.h"
#include "journal/pvkglobaalit.h"
#include "journal/pvkrivi.h"
#include "journal/saldot.h"
#include "platform/db/sqlfunktiot.h"
#include "platform/db/tietokanta.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/tilapaneelit.h"

#include <QFileInfo>
#include <cmath>

namespace {

// The completion run over the rows the condition `missa` picks (all when empty).
void taydennaTahdet(Kirjanpitoistunto& istunto, const QString& missa, const QVariantList& arvot)
{
    // The write check comes before the transaction is opened. `missa` lands straight after the
    // last assignment, so it must be empty or start with a blank, and `arvot` must follow the
    // order of its placeholders.
    const QString taulu = istunto.PvkTaulu();
    istunto.VaadiKirjoitettava(taulu);
    IstunnonTapahtuma t(istunto);
    // NULL is tested before VAL, so a missing side is not starred in the same run. The values
    // NULL, "0" and " 1910 " become "", "****" and "1910".
    istunto.db().Suorita(
        QStringLiteral("UPDATE %1 SET "
                       "Debet = CASE WHEN Debet IS NULL THEN '' WHEN VAL(Debet) = 0 THEN '****' ELSE TRIM(Debet) END, "
                       "Kredit = CASE WHEN Kredit IS NULL THEN '' WHEN VAL(Kredit) = 0 THEN '****' ELSE TRIM(Kredit) END, "
                       "Tositelaji = IFNULL(TRIM(Tositelaji), '')%2")
            .arg(Lainaa(taulu), missa),
        arvot);
    t.Ilmoita({Muutos::Rivit, taulu, {}});
    t.Vahvista();
}

bool dkEroLihavoituna()
{
    const QString polku = gJuurenPolku + QStringLiteral("leikedes.oma");
    // With an empty root the path would be a bare file name, looked up in the working directory,
    // so that case counts as a missing file.
    if (gJuurenPolku.isEmpty() || !QFileInfo::exists(polku)) return false;
    const QString a = fe_LueAsetus(polku, QString(), QStringLiteral("chkDKeroSelkona")).trimmed();
    return a == QStringLiteral("1") || a == QStringLiteral("-1") || a == QStringLiteral("True") ||
           a == QStringLiteral("Tosi");
}

double summa(Tietokanta& db, const QString& taulu, const QString& puoli)
{
    // The side is tested with the same rule as the row loop in PaivitaDKero, so the two numbering
    // modes agree on what a real side is. Sum gives NULL when no row qualifies, and SummaArvo
    // receives that.
    return SummaArvo(db.Arvo(QStringLiteral("SELECT Sum(Summa) FROM %1 WHERE (Trim(IFNULL(%2, '')) <> '' AND "
                                            "Trim(IFNULL(%2, '')) <> '****')")
                                 .arg(Lainaa(taulu), Lainaa(puoli))));
}

void nayta(double& ero, const QString& teksti)
{
    AsetaTilapaneelinTaytto(panlEdistys, 0, 0);
    const bool lihava = dkEroLihavoituna();
    // The test is exact; it works because PaivitaDKero has already cut tiny residues to 0. Bold
    // follows the setting for a non-zero difference and is taken off at 0.
    if (ero == 0) {
        AsetaTilapaneelinVarit(panlEdistys, QColor(192, 192, 192), QColor(0, 0, 0));
        AsetaTilapaneelinLihavointi(panlEdistys, false);
    } else {
        AsetaTilapaneelinVarit(panlEdistys, QColor(255, 0, 0), QColor(255, 255, 255));
        AsetaTilapaneelinLihavointi(panlEdistys, lihava);
    }
    AsetaTilapaneeli(panlEdistys, teksti);
}

}  // namespace

QString TosnoKasvatus()
{
    const QString polku = YritysKansioPolku() + QStringLiteral("tosnokas.oma");
    if (YritysKansioPolku().isEmpty() || !QFileInfo::exists(polku)) return QString();
    return fe_LueEkaRivi(polku);
}

// Everything that can throw runs inside Suojaa. gDKero is set after it, so a failed call returns 0
// and leaves the previous gDKero in place.
double PaivitaDKero(Kirjanpitoistunto& istunto, long nro, const QString& laji)
{
    double ero = 0;
    const bool ok = Suojaa(165, QString(), QStringLiteral("PaivitaDKero"), [&] {
        if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
        const QString taulu = istunto.PvkTaulu();
        Tietokanta& db = istunto.db();
        const bool jokarivi = TosnoKasvatus() == QStringLiteral("jokarivi");
        double d = 0, k = 0;
        if (jokarivi) {
            d = summa(db, taulu, QStringLiteral("Debet"));
            k = summa(db, taulu, QStringLiteral("Kredit"));
            ero = d - k;
        } else {
            // A blank type is matched by trimming the column, so NULL, "" and blanks form one
            // voucher type. That condition has no placeholder, which is why `laji` is bound in the
            // other case alone.
            const bool tyhja = laji.trimmed().isEmpty();
            const QString ehto = tyhja ? QStringLiteral("Trim(IFNULL(Tositelaji, '')) = ''")
                                       : QStringLiteral("Tositelaji = ?");
            QVariantList a = {qlonglong(nro)};
            if (!tyhja) a << laji;
            const auto rivit =
                db.Rivit(QStringLiteral("SELECT Debet, Kredit, Summa FROM %1 WHERE Tositenumero = ? AND %2")
                             .arg(Lainaa(taulu), ehto),
                         a);
            for (const QVariantList& r : rivit) {
                const QString dp = r[0].toString().trimmed(), kp = r[1].toString().trimmed();
                const double s = SummaArvo(r[2]);
                if (!dp.isEmpty() && dp != QStringLiteral("****")) ero += s;
                if (!kp.isEmpty() && kp != QStringLiteral("****")) ero -= s;
            }
        }
        if (gDKeroNaytto == -1) {
            // Sums of cents in binary leave residues, as 0.1 + 0.2 - 0.3 gives about 5.6e-17.
            // Cutting them keeps a balanced voucher from being shown in red.
            if (std::fabs(ero) < 0.0001) ero = 0;
            if (jokarivi)
                nayta(ero, KielelleRuu(QStringLiteral("D")) + QStringLiteral(": ") + RahaTekstiRyhmiteltyna(d) +
                               QStringLiteral(" / ") + KielelleRuu(QStringLiteral("K")) + QStringLiteral(": ") +
                               RahaTekstiRyhmiteltyna(k) + QStringLiteral(" / ") + KielelleRuu(QStringLiteral("ero")) +
                               QStringLiteral(": ") + RahaTekstiRyhmiteltyna(ero));
            else
                nayta(ero, KielelleRuu(QStringLiteral("DK-ero = ")) + RahaTekstiRyhmiteltyna(ero));
        }
    });
    if (!ok) {
        PalautaOsoitin();
        return 0;
    }
    gDKero = ero;
    return ero;
}

double PaivitaDKero(long nro, const QString& laji)
{
    Kirjanpitoistunto* i = AvoinIstunto();
    return i ? PaivitaDKero(*i, nro, laji) : 0;
}

double TilinAlkusaldo(Kirjanpitoistunto& istunto, const QString& tili)
{
    double tulos = 0;
    const bool ok = Suojaa(171, QString(), QStringLiteral("TilinAlkusaldo"), [&] {
        if (!istunto.PvkAuki()) throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Päiväkirja ei ole auki"));
        // COLLATE BINARY makes the account number match exactly, letter case included.
        const auto rivit = istunto.db().Rivit(
            QStringLiteral("SELECT * FROM Tilikartta WHERE Tilinumero = ? COLLATE BINARY LIMIT 1"), {tili});
        if (rivit.empty()) return;  // an account the chart lacks has no balance
        const QVariantList& r = rivit.front();
        QStringList kentat;
        for (const Kentta& k : istunto.db().Kentat(QStringLiteral("Tilikartta"))) kentat << k.nimi;
        // Works by column position: from `alku` every second column is added until the one named
        // `loppu`, which is left out. If the open month's debit column is at 10, the debit sum
        // takes 6 and 8, and the credit sum takes 7 and 9 before stopping at 11. The field list
        // must therefore be in the order of SELECT *. Running past the end means the month's
        // column is missing, and that throws rather than returning a sum of the whole row.
        auto puoli = [&](int alku, const QString& loppu) {
            double s = 0;
            int i = alku;
            for (; i < kentat.size() && kentat[i] != loppu; i += 2) s += SummaArvo(r.value(i));
            if (i >= kentat.size())
                throw Virhe(virhe::EiKokoelmassa, QStringLiteral("Tilikartassa ei ole kenttää %1").arg(loppu));
            return s;
        };
        tulos = puoli(6, istunto.DebetKentta()) - puoli(7, istunto.KreditKentta());
    });
    if (!ok) PalautaOsoitin();
    return ok ? tulos : 0;
}

double TilinAlkusaldo(const QString& tili)
{
    Kirjanpitoistunto* i = AvoinIstunto();
    return i ? TilinAlkusaldo(*i, tili) : 0;
}

void TaydennaTahdetKokoTilikauteen(Kirjanpitoistunto& istunto)
{
    const bool ok = Suojaa(3840, QString(), QStringLiteral("TaydennaTahdetKokoTilikauteen"), [&] {
        // One transaction spans all the journals, so they are completed together.
        IstunnonTapahtuma t(istunto);
        for (const QString& taulu : PaivakirjaTaulut(istunto.db())) {
            if (istunto.OnLukittu(taulu)) continue;  // a locked journal is not written
            int muutettu = 0;
            // A NULL side fails the `<> '****'` comparison and is left alone. The same comparison
            // keeps starred rows out of the count, so a journal with nothing to change sends no
            // notice.
            for (const QString& puoli : {QStringLiteral("Debet"), QStringLiteral("Kredit")})
                muutettu += istunto.db().Suorita(
                    QStringLiteral("UPDATE %1 SET %2 = '****' WHERE Val(%2) = 0 AND %2 <> '****' COLLATE BINARY")
                        .arg(Lainaa(taulu), Lainaa(puoli)));
            if (muutettu) t.Ilmoita({Muutos::Rivit, taulu, {}});
        }
        t.Vahvista();
    });
    if (!ok) PalautaOsoitin();
}

void TaydennaTahdetKokoTilikauteen()
{
    if (Kirjanpitoistunto* i = AvoinIstunto()) TaydennaTahdetKokoTilikauteen(*i);
}

// There is no Suojaa here or in the form below, so a failure goes on to the caller.
void TaydennaTahdetTahanPaivakirjaan(Kirjanpitoistunto& istunto) { taydennaTahdet(istunto, QString(), {}); }

void TaydennaTahdetTahanPaivakirjaan(Kirjanpitoistunto& istunto, qint64 valmiitAlku, std::optional<qint64> valmiitLoppu)
{
    const QString avain = Lainaa(kRivijarjestys);
    // With the bounds 100 and 120, rows up to 100 and from 121 on are completed, while 101 to 120
    // are left alone. Without an end, everything above 100 is left alone.
    if (valmiitLoppu)
        taydennaTahdet(istunto, QStringLiteral(" WHERE %1 <= ? OR %1 > ?").arg(avain), {valmiitAlku, *valmiitLoppu});
    else
        taydennaTahdet(istunto, QStringLiteral(" WHERE %1 <= ?").arg(avain), {valmiitAlku});
}

namespace {

// A text with a blank at either end: the completion's TRIM would change it.
bool reunassaTyhja(const QString& t)
{
    // TRIM without a character list strips spaces only, so tabs and other white space are not
    // tested.
    return !t.isEmpty() && (t.front() == QLatin1Char(' ') || t.back() == QLatin1Char(' '));
}

}  // namespace

// The result points to `arvo` itself or to a static value, so it must not outlive `arvo`. For an
// account side "0" gives "****" and "1910" stays; as a voucher type "0" stays too.
const QVariant* TahdellaTaydennetty(const QVariant& arvo, bool tiliPuoli)
{
    // What the statement above gives, told from the value alone: a missing
    // value becomes "", a side whose Val is 0 "****", anything else stays.
    static const QVariant tyhja = QString(QLatin1String("")), tahdet = QStringLiteral("****");
    if (arvo.isNull()) return &tyhja;
    if (arvo.typeId() != QMetaType::QString) return nullptr;
    // The type check above makes this cast valid, and the text is read in place without a copy.
    const QString& t = *static_cast<const QString*>(arvo.constData());
    if (reunassaTyhja(t)) return nullptr;
    if (tiliPuoli && BasicVal(t) == 0 && t != QLatin1String("****")) return &tahdet;
    return &arvo;
}
