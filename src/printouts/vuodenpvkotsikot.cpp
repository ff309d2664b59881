/*
 * Builds the header lines of the whole-year journal for the clipboard, the screen and separated
 * files. Each function returns a list of lines in output order, with empty strings as blank lines,
 * and leaves the writing to its caller. The title, fiscal year and database lines come from shared
 * helpers that read the company globals at call time, so those must be set first. Column headings
 * follow the visible columns in PvkSarakkeet, except in the ACL forms, whose eleven columns are
 * fixed.
 */
#include "printouts/vuodenpvkotsikot.h"

#include "common/globals.h"
#include "common/kaannos.h"
#include "printouts/pvkotsikot.h"

namespace {
// Pads with spaces on the right up to L characters: "Tili" with L = 6 gets two. Longer text is
// returned whole, not cut, so a line can exceed L.
QString Tayta(const QString& t, int L) { return t.size() >= L ? t : t + QString(L - t.size(), QLatin1Char(' ')); }
QString Otsikko() { return KielellePap(QStringLiteral("Päiväkirja koko tilikaudelta")); }
QString Tilikausi() { return KielellePap(QStringLiteral("Tilikausi = ")) + gTilikaudenNimi; }
QString TietokantaRivi() { return QStringLiteral("Tietokanta = ") + gTilikausiTietokanta; }

// The array reference fixes the size at eleven, so a list of another length does not compile. With
// a semicolon the headings become "TosNo";"Pvm" and so on; with a tab the quotes are left out.
QStringList AclOtsikko(const QString& erotin, const char* const (&nimet)[11])
{
    const QString q = erotin == QStringLiteral("\t") ? QString() : QStringLiteral("\"");
    QStringList otsikot;
    for (const char* n : nimet) otsikot << q + KielellePap(QString::fromUtf8(n)) + q;
    return {q + Otsikko() + q, QString(), q + gYrityksenNimi + q, q + Tilikausi() + q, q + TietokantaRivi() + q,
            QString(), QString(), otsikot.join(erotin), QString()};
}
} // namespace

QStringList VuodenPvknHeaderLeikeTab(const PvkSarakkeet& s)
{
    QString otsikot;
    // Each visible column adds its heading and a tab, so hidden columns leave no gap and the line
    // ends in a tab.
    for (int i = 0; i < 10; ++i)
        if (s[i].nakyvissa)
            otsikot += PvkTekstiOtsikko(i) + QLatin1Char('\t');
    return {Otsikko(), QString(), gYrityksenNimi, Tilikausi(), TietokantaRivi(), QString(), otsikot, QString()};
}

QStringList VuodenPvknHeaderLeikeTasa(const PvkSarakkeet& s, int L)
{
    // qMax turns a negative width into an empty line, as QString needs a count of zero or more.
    const QString viiva(qMax(L, 0), QLatin1Char('-'));
    return {Otsikko(),
            QString(),
            gYrityksenNimi,
            QStringLiteral("Tilikausi  = ") + gTilikaudenNimi,
            TietokantaRivi(),
            viiva,
            PvkTasaOtsikkorivi(s, L),
            viiva,
            QString()};
}

QStringList VuodenPvknHeaderRuudulle(const PvkSarakkeet& s, int L)
{
    const QString tyhja(qMax(L, 0), QLatin1Char(' '));
    const QString viiva(qMax(L, 0), QLatin1Char('-'));
    return {Tayta(Otsikko(), L),    tyhja, Tayta(gYrityksenNimi, L), tyhja, Tayta(Tilikausi(), L),
            Tayta(TietokantaRivi(), L), viiva, PvkTasaOtsikkorivi(s, L), viiva, tyhja};
}

QStringList VuodenPvknHeaderErottimella(const PvkSarakkeet& s, const QString& erotin, const QString& kuusta,
                                        const QString& kuuhun)
{
    const QString q = erotin == QStringLiteral("\t") ? QString() : QStringLiteral("'");
    QString otsikot;
    for (int i = 0; i < 10; ++i) {
        if (!s[i].nakyvissa)
            continue;
        otsikot += q + PvkTekstiOtsikko(i) + q;
        // Column 9 is the last, so no separator follows it.
        if (i != 9)
            otsikot += erotin;
    }
    return {q + KielellePap(QStringLiteral("Päiväkirja ")) + QLatin1Char(' ') + kuusta + QStringLiteral(" - ") +
                kuuhun + q,
            QString(),
            q + gYrityksenNimi + q,
            q + Tilikausi() + q,
            q + TietokantaRivi() + q,
            QString(),
            QString(),
            otsikot,
            QString()};
}

QStringList VuodenPvknHeaderErottimellaACL(const QString& erotin)
{
    // Each account stands next to its own sum: debit account and sum, then credit account and sum.
    static const char* const nimet[11] = {"TosNo",      "Pvm",      "TosLaji",    "KustP",      "Lasku",       "Selite",
                                          "Lisäselite", "Debettili", "Debetsumma", "Kredittili", "Kredit summa"};
    return AclOtsikko(erotin, nimet);
}

QStringList VuodenPvknHeaderErottimellaACLdkEriRiveille(const QString& erotin)
{
    // Here both accounts come first and both sums after them, so the two ACL headers cannot be
    // swapped.
    static const char* const nimet[11] = {"TosNo",      "Pvm",        "TosLaji",     "KustP",       "Lasku",       "Selite",
                                          "Lisäselite", "Debet-tili", "Kredit-tili", "Debet-summa", "Kredit-summa"};
    return AclOtsikko(erotin, nimet);
}
