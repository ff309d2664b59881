/*
 * Turns the journal rows that post to one account into text lines, fixed-width or delimited. Both
 * listings go through one shared walk over the rows, which settles the side and sign of each
 * amount and hands row and cents to the listing's callback; a callback that returns false ends the
 * walk. Both take their columns from one table, so the written order is the same in either form.
 * Nothing here takes back lines already handed to the writer when a listing stops early.
 */
#include "documents/erittelyrivit.h"

#include "common/kaannos.h"
#include "common/luvut.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "journal/tilinsaldot.h"
#include "output/leikepoyta.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"

namespace {

const QLatin1Char tyhja(' ');

// The written order of the columns with their fixed widths.
struct Sarake {
    PvkKentta kentta;
    int leveys;
    bool perassa;  // of the trailing group
};
constexpr Sarake kSarakkeet[] = {
    {kTositenumero, 8, false},   {kPaivamaara, 10, false},   {kSelite1, 29, false}, {kSumma, 15, false},
    {kTositelaji, 4, true},      {kKustannuspaikka, 8, true}, {kLaskunnumero, 4, true}, {kSelite2, 29, true},
};

// Text of blanks alone counts as empty, so a field of spaces does not bring out the trailing
// group.
bool Taytetty(const QVariant& v) { return !ArvoTekstiksi(v).trimmed().isEmpty(); }

bool PerassaRyhma(const PvkRivi& r)
{
    return Taytetty(r[kKustannuspaikka]) || Taytetty(r[kLaskunnumero]) || Taytetty(r[kSelite2]);
}

// The rows with their signed amounts: a row on both sides twice.
template <typename F>
void Rivittain(const std::vector<PvkRivi>& rivit, const QString& tili, F&& f)
{
    for (const PvkRivi& r : rivit) {
        // Converted to cents once per row, so the two lines of a row on both sides cancel exactly:
        // 12.50 gives 1250 and −1250.
        const qint64 s = SentitKaksDes(SoluEuroina(r[kSumma]));
        const bool debet = r[kDebet].toString() == tili;
        const bool kredit = r[kKredit].toString() == tili;
        // A row naming the account on neither side would fall to the last branch and count as
        // credit, so the caller must pass only the account's own rows.
        if (debet && kredit) {
            if (!f(r, s)) return;
            if (!f(r, -s)) return;
        } else if (!f(r, debet ? s : -s))
            return;
    }
}

}  // namespace

QChar ErittelynErotin(int erotinkoodi) { return erotinkoodi == 2 ? QLatin1Char(';') : QLatin1Char('\t'); }

QString ErittelyriviTasa(const PvkRivi& r, qint64 sentit, const PvkSarakkeet& nak)
{
    const bool perassa = PerassaRyhma(r);
    QString rivi;
    // With every column shown and each field at its width, the first four take 62 + 4 blanks = 66
    // characters and the trailing group 45 + 4 = 49, 115 in all.
    rivi.reserve(120);
    for (const Sarake& s : kSarakkeet) {
        if (!nak[size_t(s.kentta)].nakyvissa) continue;
        if (s.perassa && !perassa) continue;
        const QVariant& v = r[size_t(s.kentta)];
        // The amount comes from the argument and not from the row, because the row does not carry
        // the sign of the account's side.
        if (s.kentta == kSumma) {
            rivi += oi(RahaTekstiRyhmiteltyna(double(sentit) / 100.0), s.leveys) + tyhja;
        } else if (v.isNull()) {
            // An empty field still takes its width and the blank after it, otherwise the columns
            // to its right would shift.
            rivi += QString(s.leveys + 1, tyhja);
        } else if (s.kentta == kTositenumero) {
            rivi += oit(ArvoTekstiksi(v).left(s.leveys), s.leveys) + tyhja;
        } else {
            rivi += va(ArvoTekstiksi(v), s.leveys) + tyhja;
        }
    }
    return rivi;
}

void TaseErittelynTositerivitLevylleTasa(Tekstikirjoittaja& f, const std::vector<PvkRivi>& rivit, const QString& tili,
                                         const PvkSarakkeet& sarakkeet)
{
    Rivittain(rivit, tili, [&](const PvkRivi& r, qint64 s) {
        f.Rivi(ErittelyriviTasa(r, s, sarakkeet));
        return true;
    });
}

QString TyhjaTositeriviViesti(const QString& nro, const QString& laji)
{
    if (laji.isEmpty())
        return KielelleRuu(QStringLiteral("Tyhjä tositerivi tositteen ")) + nro +
               KielelleRuu(QStringLiteral(" jälkeen. Poista se ja yritä tulostusta uudelleen."));
    return KielelleRuu(QStringLiteral("Tyhjä tositerivi tositteen Tosno = ")) + nro + QStringLiteral(" Laji = ") +
           laji + KielelleRuu(QStringLiteral(" jälkeen. Poista se ja yritä tulostusta uudelleen."));
}

bool TaseErittelynTositerivitLevylleTab(Tekstikirjoittaja& f, const std::vector<PvkRivi>& rivit, const QString& tili,
                                        bool pitkatase, int erotinkoodi, const PvkSarakkeet& nak, QChar desimaali)
{
    const QChar erotin = ErittelynErotin(erotinkoodi);
    const QString alku = pitkatase ? QString(3, erotin) : QString();
    // The message names voucher 0 when the very first row lacks its number.
    QString edNro = QStringLiteral("0");
    QString edLaji;
    // Turns false only at a row without a voucher number, so the returned true means that the rows
    // were written to the end.
    bool kesken = true;
    Rivittain(rivit, tili, [&](const PvkRivi& r, qint64 s) {
        if (ArvoTekstiksi(r[kTositenumero]).trimmed().isEmpty()) {
            MsgBox(TyhjaTositeriviViesti(edNro, edLaji), vbOKOnly);
            kesken = false;
            return false;
        }
        edNro = QString::number(qint64(Val(ArvoTekstiksi(r[kTositenumero]))));
        edLaji = ArvoTekstiksi(r[kTositelaji]);
        QString rivi = alku;
        // The trailing group is not dropped here as in the fixed-width form: each line gets the
        // same number of separators, so the fields stay in their columns.
        for (const Sarake& k : kSarakkeet) {
            if (!nak[size_t(k.kentta)].nakyvissa) continue;
            if (k.kentta == kSumma)
                rivi += SummaLeikeTekstiksi(RahaTeksti(double(s) / 100.0), desimaali);
            else
                rivi += LeikeArvo(r[size_t(k.kentta)]);
            rivi += erotin;
        }
        f.Rivi(rivi);
        return true;
    });
    return kesken;
}
