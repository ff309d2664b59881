/*
 * Builds the digit string of a bank barcode, packs it into Code 128 text, and draws Code 128 and
 * Code 39 as strings of modules. Each version checks its account and reference first, then joins
 * fields of fixed width, so a missing sum or date becomes zeros and does not shift the rest. The
 * text from code128Teksti is what fe_Code128Kuvio reads back, both using symbol value plus 32 as
 * the byte.
 */
#include "payments/identifiers/viivakoodi.h"

#include "common/globals.h"
#include "common/merkistot.h"
#include "common/sentit.h"
#include "common/tekstit.h"
#include "payments/identifiers/iban.h"
#include "payments/identifiers/pankkitili.h"
#include "payments/identifiers/tunnistepaiva.h"
#include "payments/identifiers/viite.h"

#include <cmath>

namespace {
// Element widths of the Code 128 symbols 0-106, bar first (ISO/IEC 15417).
const char* const kCode128[] = {
    "212222", "222122", "222221", "121223", "121322", "131222", "122213", "122312", "132212", "221213",
    "221312", "231212", "112232", "122132", "122231", "113222", "123122", "123221", "223211", "221132",
    "221231", "213212", "223112", "312131", "311222", "321122", "321221", "312212", "322112", "322211",
    "212123", "212321", "232121", "111323", "131123", "131321", "112313", "132113", "132311", "211313",
    "231113", "231311", "112133", "112331", "132131", "113123", "113321", "133121", "313121", "211331",
    "231131", "213113", "213311", "213131", "311123", "311321", "331121", "312113", "312311", "332111",
    "314111", "221411", "431111", "111224", "111422", "121124", "121421", "141122", "141221", "112214",
    "112412", "122114", "122411", "142112", "142211", "241211", "221114", "413111", "241112", "134111",
    "111242", "121142", "121241", "114212", "124112", "124211", "411212", "421112", "421211", "212141",
    "214121", "412121", "111143", "111341", "131141", "114113", "114311", "411113", "411311", "113141",
    "114131", "311141", "411131", "211412", "211214", "211232", "2331112",
};

// Code 39 characters and their nine elements, bar first, "1" a wide element (ISO/IEC 16388).
const char kCode39Merkit[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ-. *$/+%";
// Row i belongs to character i of kCode39Merkit, so the two must be changed together.
const char* const kCode39[] = {
    "000110100", "100100001", "001100001", "101100000", "000110001", "100110000", "001110000", "000100101",
    "100100100", "001100100", "100001001", "001001001", "101001000", "000011001", "100011000", "001011000",
    "000001101", "100001100", "001001100", "000011100", "100000011", "001000011", "101000010", "000010011",
    "100010010", "001010010", "000000111", "100000110", "001000110", "000010110", "110000001", "011000001",
    "111000000", "010010001", "110010000", "011010000", "010000101", "110000100", "011000100", "010010100",
    "010101000", "010100010", "010001010", "000101010",
};

QString leveyksista(const char* leveydet)
{
    QString kuvio;
    // Widths alternate between bar and space, starting with a bar: "212222" becomes 11011001100,
    // eleven modules.
    for (int i = 0; leveydet[i]; ++i)
        kuvio += QString(leveydet[i] - '0', i % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    return kuvio;
}

QString code39(int i)
{
    QString kuvio;
    // A wide element takes two modules and a narrow one takes one. With three wide elements of
    // nine that makes 12, and the two spaces after them bring each character to 14.
    for (int e = 0; e < 9; ++e)
        kuvio += QString(kCode39[i][e] == '1' ? 2 : 1, e % 2 == 0 ? QLatin1Char('1') : QLatin1Char('0'));
    return kuvio + QStringLiteral("00");
}

QString summaKentta(double summa)
{
    // Written as a negation so that NaN falls here along with zero and negative sums. From a
    // million up the cents would need more than the eight places of the field.
    if (!(summa > 0) || summa >= 1000000)
        return QStringLiteral("00000000");
    // 1250 cents become "00001250".
    const qint64 sentit = SentitKaksDes(summa);
    return QString::number(sentit).rightJustified(8, QLatin1Char('0'));
}

QString paivaKentta(const QString& erapaiva)
{
    const QDate d = TunnistePaiva(erapaiva);
    return d.isValid() ? d.toString(QStringLiteral("yyMMdd")) : QStringLiteral("000000");
}

// A reference of the digit fields: at most 20 digits (none is allowed).
bool numeroviite(const QString& viite)
{
    return viite.size() <= 20 && (viite.isEmpty() || PelkkiaNumeroita(viite));
}

QString ibanKentta(const QString& iban)
{
    // The country letters are dropped, and the blanks are removed before the cut so that the 16
    // places count characters of the account only.
    return fe_IlmanValilyonteja(iban.mid(2)).left(16);
}

QString code128Teksti(const QString& numerot)
{
    QByteArray tavut;
    // Value 105 starts code set C, in which one symbol carries two digits, and 106 is the stop
    // symbol.
    tavut.append(char(105 + 32));
    // Digits are taken in pairs, and an odd last one would be left out, so callers must bring an
    // even count; 54 digits make 27 symbols.
    for (int i = 0; i + 1 < numerot.size(); i += 2)
        tavut.append(char(numerot.mid(i, 2).toInt() + 32));
    tavut.append(char(fe_Code128Tarkiste(numerot) + 32));
    tavut.append(char(106 + 32));
    return KahdeksanBittisena(tavut);
}

QString versio4(const QString& iban, const QString& viite, double summa, const QString& erapaiva)
{
    if (!fe_onkoIBANFI(iban))
        return {};
    // An RF reference with no Finnish one inside comes back as "x", which numeroviite then
    // refuses.
    const QString fiviite = rf_FIviitteena(viite);
    if (!numeroviite(fiviite))
        return {};
    // The widths are 1 + 16 + 8 + 3 + 20 + 6 = 54, so a change to one field has to be made up in
    // another.
    return QStringLiteral("4") + ibanKentta(iban) + summaKentta(summa) + QStringLiteral("000") +
           fiviite.rightJustified(20, QLatin1Char('0')) + paivaKentta(erapaiva);
}
}

QString fe_PankkiviivakoodiVersio2(const QString& tili, const QString& viite, double summa, const QString& erapaiva)
{
    if (!fe_TarkistaTili(tili) || !numeroviite(viite))
        return {};
    QString kopio = tili;
    // The leading digit depends on the currency unit, 1 for "mk" and 2 otherwise. The fields
    // besides the account take 1 + 8 + 20 + 6 + 4 = 39 places.
    const QString numerot = (gRahayksikko == QLatin1String("mk") ? QStringLiteral("1") : QStringLiteral("2")) +
                            fe_konetili(kopio) + summaKentta(summa) + viite.rightJustified(20, QLatin1Char('0')) +
                            paivaKentta(erapaiva) + QStringLiteral("0000");
    // The appended 7-3-1 check digit is the last of the 54, and without it the count would be odd
    // and could not be packed in pairs.
    return code128Teksti(fe_ViiteTarkisteineen(numerot));
}

QString fe_PankkiviivakoodiVersio4(const QString& iban, const QString& viite, double summa, const QString& erapaiva)
{
    const QString numerot = versio4(iban, viite, summa, erapaiva);
    // The empty text must be caught here, since code128Teksti would still wrap it in start, check
    // and stop symbols.
    return numerot.isEmpty() ? QString() : code128Teksti(numerot);
}

QString fe_VirtuaaliviivakoodiVersio4(const QString& iban, const QString& viite, double summa, const QString& erapaiva)
{
    return versio4(iban, viite, summa, erapaiva);
}

QString fe_PankkiviivakoodiVersio5(const QString& iban, QString& viite, double summa, const QString& erapaiva,
                                   int tila)
{
    if (!fe_onkoIBANFI(iban))
        return {};
    QString rf;
    // No reference at all is written as RF04 with an empty body, which leaves 04 and 21 zeros in
    // the reference field.
    if (fe_IlmanValilyonteja(viite).isEmpty())
        rf = QStringLiteral("RF") + RFtarkiste(QString());
    else
        rf = fe_IlmanValilyonteja(rf_RFviitteena(viite));
    // Four characters are RF and its check digits, and 25 adds the longest body of 21. A reference
    // that could not be converted is empty and ends here.
    if (rf.size() < 4 || rf.size() > 25)
        return {};
    // The field holds digits only, so a body with letters is replaced by 23 zeros. RF111232 gives
    // 11, then 1232 filled with zeros to 21 places.
    const QString kentat = rf_SisaltaaKirjaimia(rf.mid(2))
                               ? QString(23, QLatin1Char('0'))
                               : rf.mid(2, 2) + rf.mid(4).rightJustified(21, QLatin1Char('0'));
    const QString numerot = QStringLiteral("5") + ibanKentta(iban) + summaKentta(summa) + kentat + paivaKentta(erapaiva);
    return tila == 2 ? numerot : code128Teksti(numerot);
}

int fe_Code128Tarkiste(const QString& numerot)
{
    if (numerot.size() % 2 != 0 || (!numerot.isEmpty() && !PelkkiaNumeroita(numerot)))
        return -1;
    // The start symbol's value opens the sum, and each pair is weighted by its position from 1.
    // For "1234" it is 105 + 12*1 + 34*2 = 185, and 185 % 103 = 82.
    qint64 summa = 105;
    for (int i = 0; i < numerot.size() / 2; ++i)
        summa += numerot.mid(2 * i, 2).toInt() * qint64(i + 1);
    return int(summa % 103);
}

QString fe_Code128Kuvio(const QString& teksti)
{
    QString kuvio;
    for (unsigned char tavu : KahdeksanBittisenTavut(teksti)) {
        const int arvo = int(tavu) - 32;
        // The limits are those of kCode128's index. One byte outside them discards the whole
        // pattern, not just that symbol.
        if (arvo < 0 || arvo > 106)
            return {};
        kuvio += leveyksista(kCode128[arvo]);
    }
    return kuvio;
}

QString fe_Code39Kuvio(const QString& teksti)
{
    QString kuvio;
    const QString merkit = QString::fromLatin1(kCode39Merkit);
    // The asterisks are the start and stop characters. An unknown character takes the same 14
    // modules as a known one, so the width is 14 times the text length plus two.
    for (QChar c : QLatin1Char('*') + teksti + QLatin1Char('*')) {
        const int i = merkit.indexOf(c);
        kuvio += i < 0 ? QString(14, QLatin1Char('0')) : code39(i);
    }
    return kuvio;
}

QStringList Code128Kuviot()
{
    QStringList kuviot;
    // A pattern's place in the list is its symbol value.
    for (const char* k : kCode128)
        kuviot << leveyksista(k);
    return kuviot;
}

QString Code39Merkit()
{
    return QString::fromLatin1(kCode39Merkit);
}

QStringList Code39Kuviot()
{
    QStringList kuviot;
    // 44 is the length of both kCode39Merkit and kCode39, so a pattern here matches the character
    // at the same index of Code39Merkit.
    for (int i = 0; i < 44; ++i)
        kuviot << code39(i);
    return kuviot;
}
