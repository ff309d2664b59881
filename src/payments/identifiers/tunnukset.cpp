/*
 * Checks Finnish business and personal identity codes and answers with an empty text or the
 * message to show. The two general checks choose the rule by the value's length and, in one of
 * them, by the permitted kinds, and then hand over to the shared helpers, which index into the
 * text and so rely on the length tests made first. The same check character routine serves both
 * the checking and the making of personal codes. Which century marks pass depends on the global
 * gUudetVuosisatamerkit.
 */
#include "payments/identifiers/tunnukset.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "common/ulkoisetohjelmat.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "platform/system/tekstitiedosto.h"

#include <QRandomGenerator>

namespace {
// The position is the remainder modulo 31, so the order matters and there must be exactly 31
// characters. G, I, O, Q and Z are left out.
const QString kAakkosto = QStringLiteral("0123456789ABCDEFHJKLMNPRSTUVWXY");
const QString kVanhatMerkit = QStringLiteral("-+A");
const QString kUudetMerkit = QStringLiteral("-+AYXWVUBCDEF");

QString ytunnusAlku(const QString& arvo)
{
    return QStringLiteral("Y-tunnus ") + arvo + QStringLiteral(" ei kelpaa.\n");
}

QString hetuAlku(const QString& arvo)
{
    return QStringLiteral("Henkil\u00f6tunnus ") + arvo + QStringLiteral(" ei kelpaa.\n");
}

QString pituusViesti(const QString& arvo)
{
    return hetuAlku(arvo) + QStringLiteral("Henkil\u00f6tunnuksen on oltava 11 merkin pituinen, muotoa PPKKVVXNNNY");
}

// The business identity code check; the value has nine characters.
QString ytunnusVirhe(const QString& arvo)
{
    // Index 7 is skipped because the hyphen has a message of its own below. The size test comes
    // before arvo[i] so that a short value is refused and not read past its end.
    for (int i = 0; i < 9; ++i)
        if (i != 7 && (i >= arvo.size() || !OnNumero(arvo[i])))
            return ytunnusAlku(arvo) +
                   QStringLiteral("Y-tunnuksessa on oltava seitsem\u00e4n numeroa, v\u00e4liviiva ja yksi numero.");
    if (arvo[7] != QLatin1Char('-'))
        return ytunnusAlku(arvo) + QStringLiteral("Y-tunnuksen kahdeksannen merkin on oltava v\u00e4liviiva -");
    // For 1234567 the sum is 7+18+30+20+40+24+14 = 153, the remainder 153 % 11 = 10 and the check
    // digit 11 - 10 = 1, so 1234567-1 passes.
    static const int painot[] = {7, 9, 10, 5, 8, 4, 2};
    int summa = 0;
    for (int i = 0; i < 7; ++i)
        summa += (arvo[i].unicode() - '0') * painot[i];
    const int r = summa % 11;
    // A remainder of 1 would call for the check digit 10, which does not fit in one place, so such
    // a number is refused whatever its last digit is.
    if (r == 1)
        return ytunnusAlku(arvo) +
               QStringLiteral("Jakoj\u00e4\u00e4nn\u00f6s 1. Kyseinen yksil\u00f6intinumero ei ole k\u00e4yt\u00f6ss\u00e4.");
    const int tarkiste = r == 0 ? 0 : 11 - r;
    if (arvo[8].unicode() - '0' != tarkiste)
        return ytunnusAlku(arvo) + QStringLiteral("Tarkistemerkki ei t\u00e4sm\u00e4\u00e4.");
    return {};
}

// The check character of characters 1-6 and 8-10, or a null character when
// they are not nine digits.
QChar hetunTarkiste(const QString& t)
{
    if (t.size() < 10)
        return {};
    // The century mark at index 6 is left out, so it has no effect on the check character.
    const QString numero = t.left(6) + t.mid(7, 3);
    if (!PelkkiaNumeroita(numero))
        return {};
    // Nine digits fit in an int. For 010190-900 the number is 10190900, its remainder modulo 31 is
    // 22, and the character at index 22 is P.
    return kAakkosto[numero.toInt() % 31];
}

// The personal identity code check of an 11-character value (fewer only
// under the flag); `syntymavuosisata` picks the other wording of the century message.
QString hetuVirhe(const QString& arvo, bool lippu, bool syntymavuosisata)
{
    // With the flag set, fe_HetunTarkistus comes here without a length test of its own; this one
    // keeps the reads of index 6 and 10 within the text.
    if (arvo.size() != 11)
        return pituusViesti(arvo);
    const bool uudet = gUudetVuosisatamerkit != 0;
    if (!(uudet ? kUudetMerkit : kVanhatMerkit).contains(arvo[6])) {
        const QString alku = syntymavuosisata ? QStringLiteral("Henkil\u00f6tunnuksen syntym\u00e4vuosisatamerkin on oltava ")
                                              : QStringLiteral("Henkil\u00f6tunnuksen v\u00e4limerkin (syntym\u00e4vuosisatamerkki) on oltava ");
        return hetuAlku(arvo) + alku +
               (uudet ? QStringLiteral("-, A, Y, X, W, V, U, B, C, D, E, F tai +") : QStringLiteral("-, + tai A"));
    }
    // The four letters cover the individual number and the check character, so a placeholder can
    // be tested only for its mark and its six date digits.
    const bool paikka = arvo.endsWith(QStringLiteral("UUUU"));
    // A placeholder knows only its birth date; every other code needs its
    // nine digits to have a check character at all.
    if (!PelkkiaNumeroita(arvo.left(6)) || (!paikka && !PelkkiaNumeroita(arvo.mid(7, 3))))
        return pituusViesti(arvo);
    // A placeholder fails only under the flag, and any other code fails when its last character
    // differs from the computed one. The digits were tested above, so hetunTarkiste has a
    // character to give.
    if (paikka ? lippu : arvo[10] != hetunTarkiste(arvo))
        return hetuAlku(arvo) + QStringLiteral("Henkil\u00f6tunnuksen tarkistemerkki ei t\u00e4sm\u00e4\u00e4.");
    return {};
}

QString isoillaVirhe(const QString& arvo)
{
    // Comparing with the upper-case form catches a small letter anywhere, including the century
    // mark and the check character.
    if (arvo != arvo.toUpper())
        return hetuAlku(arvo) +
               QStringLiteral("Henkil\u00f6tunnuksessa k\u00e4ytett\u00e4vien kirjainten on oltava suuraakkosia.");
    return {};
}
}

QString fe_HetunTarkistus(const QString& tunnus, bool lippu)
{
    QString tulos;
    Suojaa(3002, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_HetunTarkistus"), [&] {
        // The flag skips both the choice by length and the test for capitals, and goes straight to
        // the personal code rules.
        if (!lippu) {
            if (tunnus.size() == 9) {
                tulos = ytunnusVirhe(tunnus);
                return;
            }
            if (tunnus.size() != 11) {
                tulos = pituusViesti(tunnus);
                return;
            }
            tulos = isoillaVirhe(tunnus);
            if (!tulos.isEmpty())
                return;
        }
        tulos = hetuVirhe(tunnus, lippu, false);
    });
    return tulos;
}

QString fe_HetunYnAlitpnTarkistus(QString& arvo, const QString& laji)
{
    QString tulos;
    Suojaa(3002, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_HetunYnAlitpnTarkistus"), [&] {
        // This exact kind is accepted untested. It must come first, because it also contains
        // "YTUNNUS" and would be held to the length rules below.
        if (laji == QLatin1String("YTUNNUS_AN2"))
            return;
        // Kinds are looked for inside the text, so one `laji` can name several. A passed IBAN or
        // BIC test does not end the check; a kind that names no identity code then leaves with an
        // empty result.
        if (laji.contains(QStringLiteral("IBAN")) && !fe_TarkistaIBAN(arvo)) {
            tulos = QStringLiteral("IBAN ") + arvo + QStringLiteral(" ei kelpaa.\n");
            return;
        }
        if (laji.contains(QStringLiteral("BIC")) && arvo.size() != 8) {
            tulos = QStringLiteral("BIC ") + arvo + QStringLiteral(" ei kelpaa. Sen pit\u00e4\u00e4 olla 8 merkin pituinen.\n");
            return;
        }
        // Eight characters, but a tab, a line end or another stray character among them.
        if (laji.contains(QStringLiteral("BIC"))) {
            for (const QChar c : arvo)
                if (!OnNumero(c) && (c < QLatin1Char('A') || c > QLatin1Char('Z')) && (c < QLatin1Char('a') || c > QLatin1Char('z'))) {
                    tulos = QStringLiteral("BIC ") + arvo + QStringLiteral(" ei kelpaa. Siin\u00e4 saa olla vain kirjaimia ja numeroita.\n");
                    return;
                }
        }
        const bool yt = laji.contains(QStringLiteral("YTUNNUS"));
        const bool alitp = laji.contains(QStringLiteral("ALITP"));
        const bool hetu = laji.contains(QStringLiteral("HETU"));
        if (!yt && !alitp && !hetu)
            return;
        const int n = arvo.size();
        // The length settles which permitted kind the value is: nine characters pass here only if
        // YTUNNUS is named, thirteen only with ALITP, eleven only with HETU.
        if (!((n == 9 && yt) || (n == 13 && alitp) || (n == 11 && hetu))) {
            tulos = QStringLiteral("Y-tunnus, alitilityspisteen tunnus tai henkil\u00f6tunnus ") + arvo +
                    QStringLiteral(" ei kelpaa.\nTunnuksen pituus on v\u00e4\u00e4r\u00e4.");
            return;
        }
        if ((n == 9 && yt) || (n == 13 && alitp)) {
            // The first nine characters of a sub-settlement code are checked as a business
            // identity code. The caller's value stays cut even when the check then fails.
            arvo = arvo.left(9);
            tulos = ytunnusVirhe(arvo);
            return;
        }
        tulos = isoillaVirhe(arvo);
        // With the flag false a placeholder is accepted; the last argument only changes the
        // wording of the century mark message.
        if (tulos.isEmpty())
            tulos = hetuVirhe(arvo, false, true);
    });
    return tulos;
}

bool fe_OnkoHetuKelvollinen(const QString& tunnus)
{
    const QString t = fe_IlmanReunavalilyonteja(tunnus);
    // The length test keeps out nine-character business codes and the ending test keeps out
    // placeholders, since fe_HetunTarkistus accepts both when called without its flag.
    return t.size() == 11 && !t.endsWith(QStringLiteral("UUUU")) && fe_HetunTarkistus(tunnus).isEmpty();
}

QString fe_TarkistaYtunnus(const QString& arvo)
{
    if (arvo.size() != 9)
        return QStringLiteral("Y-tunnus ei ole 9 merkin mittainen. Ilmoita Y-tunnus v\u00e4liviivan kanssa.");
    if (arvo[7] != QLatin1Char('-'))
        return QStringLiteral("Y-tunnuksesta puuttuu v\u00e4liviiva erottimena. Ilmoita Y-tunnus v\u00e4liviivan kanssa.");
    for (int i = 0; i < 7; ++i)
        if (!OnNumero(arvo[i]))
            return QStringLiteral("Y-tunnuksessa on kiellettu merkki ") + arvo[i];
    static const int painot[] = {7, 9, 10, 5, 8, 4, 2};
    int summa = 0;
    for (int i = 0; i < 7; ++i)
        summa += (arvo[i].unicode() - '0') * painot[i];
    const int r = summa % 11;
    // A remainder of 1 gives 10 here, two characters that can never equal the single one compared
    // below, so that number is refused too.
    const int tarkiste = r == 0 ? 0 : 11 - r;
    if (QString::number(tarkiste) != arvo.mid(8, 1))
        return QStringLiteral("Y-tunnuksen tarkistusnumero ") + QString::number(tarkiste) + QStringLiteral(" ei t\u00e4sm\u00e4\u00e4");
    return {};
}

QString fe_LuonnollisenHenkilonSyntymaAika(const QString& tunnus)
{
    QString tulos;
    Suojaa(9302, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_LuonnollisenHenkilonSyntymaAika"), [&] {
        const QString t = fe_IlmanReunavalilyonteja(tunnus);
        // A hyphen just before the last character marks a business identity code, which has no
        // birth date, so the result stays empty.
        if (t.size() > 2 && t[t.size() - 2] == QLatin1Char('-'))
            return;
        if (t.size() < 7) {
            tulos = t;
            return;
        }
        const QString merkit = gUudetVuosisatamerkit != 0 ? QStringLiteral("-AYXWVUBCDEF") : QStringLiteral("-A");
        // The mark at index 6 tells a personal code from other text: "010190-900P" gives "010190",
        // while a text without a listed mark comes back whole.
        tulos = merkit.contains(t[6]) ? t.left(6) : t;
    });
    return tulos;
}

QString fe_HetuLuoMalliTarkisteineen(const QString& kymmenen)
{
    QString tulos;
    Suojaa(9305, QStringLiteral("DedeZivYht2"), QStringLiteral("fe_HetuLuoMalliTarkisteineen"), [&] {
        const QChar c = hetunTarkiste(kymmenen);
        // A null character means fewer than ten characters or a non-digit among the nine, and the
        // result then stays empty. Anything after the tenth character is ignored.
        if (!c.isNull())
            tulos = kymmenen.left(10) + c;
    });
    return tulos;
}

void se_HetuMallitTiedostoon()
{
    QStringList rivit;
    auto kaksi = [](int n) { return QString::number(n).rightJustified(2, QLatin1Char('0')); };
    QRandomGenerator* satunnainen = QRandomGenerator::global();
    for (int i = 0; i < 100; ++i) {
        // The upper bound of bounded is exclusive: days run 1-28, which exist in every month,
        // months 1-12, years 1918-1988 and numbers 1-239. The draws are independent, so a code can
        // occur twice.
        const int paiva = satunnainen->bounded(1, 29);
        const int kuu = satunnainen->bounded(1, 13);
        const int vuosi = satunnainen->bounded(1918, 1989);
        const int numero = satunnainen->bounded(1, 240);
        // The padding makes the text exactly ten characters, with the digits where hetunTarkiste
        // reads them. The hyphen goes with years of the 1900s.
        rivit << fe_HetuLuoMalliTarkisteineen(kaksi(paiva) + kaksi(kuu) + kaksi(vuosi % 100) + QLatin1Char('-') +
                                              QString::number(numero).rightJustified(3, QLatin1Char('0')));
    }
    const QString polku = fe_apppath() + QStringLiteral("/hetuja.txt");
    KirjoitaRivit(polku, rivit);
    fe_AvaaOletusohjelmalla(polku);
}
