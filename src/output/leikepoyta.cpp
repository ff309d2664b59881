/*
 * Turns recordset values into TAB-separated lines and puts the finished text on the clipboard. A
 * whole-recordset copy turns an empty recordset away, then walks from the first record to Eof, so
 * the caller's current record is not kept. Values become text in ArvoTekstiksi, and LeikeArvo on
 * top of it keeps a value inside its cell. The text is built completely before Leikepoydalle
 * replaces the clipboard contents, so a failure while reading records leaves the old contents
 * alone. The body of a copy runs inside Suojaa, and a return in its lambda leaves only the lambda.
 * The global gRahayksikko decides whether a title ending in "mk" is rewritten.
 */
#include "output/leikepoyta.h"

#include "common/tekstit.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/tiedostot.h"
#include "output/tulostusasetukset.h"
#include "platform/forms/tiimalasi.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/jarjestelma.h"
#include "platform/system/tekstitiedosto.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <new>

namespace {

const QString kCrLf = QStringLiteral("\r\n");
const QString kEiRiveja = QStringLiteral("Ei tulostettavia rivejä.");

bool OnDouble(Tietue& rs, int i)
{
    return rs.KentanTiedot(i).tyyppi == Kenttatyyppi::Double;
}

// A title ending in "mk" takes the currency word when the period is in euros.
QString MkSaanto(QString otsikko)
{
    // Only the exact value "EURO" triggers the change here, while the copy with sums and
    // se_RsToString change the title for any value other than "mk". The last two characters are
    // replaced, so "Summa mk" keeps "Summa " in front of the currency word.
    if (gRahayksikko == QStringLiteral("EURO") && otsikko.endsWith(QStringLiteral("mk")))
        otsikko = otsikko.left(otsikko.size() - 2) + fe_Rahayksikko();
    return otsikko;
}

void Leikepoydalle(const QString& teksti)
{
    // The clearing comes first and pending events are handled before the new text is set, so this
    // call can let other event handlers of the program run. Callers have the whole text ready by
    // then and no longer read the recordset.
    TyhjennaLeikepoyta();
    QCoreApplication::processEvents();
    AsetaLeikepoytaTeksti(teksti);
}

// Appends one record's line; false (and the text cut back) when out of room.
bool LisaaRivi(QString& teksti, Tietue& rs, int kenttia)
{
    // The length is taken before the first field is added. When memory runs out in the middle of a
    // record, the text is cut back to this length, so it ends with a complete line and never with
    // half a record.
    const qsizetype pituus = teksti.size();
    try {
        for (int i = 0; i < kenttia; ++i) {
            if (i > 0)
                teksti += QLatin1Char('\t');
            teksti += LeikeArvo(rs.Arvo(i));
        }
        teksti += kCrLf;
        return true;
    } catch (const std::bad_alloc&) {
        teksti.truncate(pituus);
        return false;
    }
}

void Katkesi(const QString& teksti)
{
    // The part that fitted is put on the clipboard before the message is shown, so the user can
    // paste it while knowing that it is incomplete.
    Leikepoydalle(teksti);
    PalautaOsoitin();
    MsgBox(QStringLiteral("Leikepöydälle mahtui vain aineiston alkuosa."));
}

QString SummaRivi(const QList<double>& summat, const QList<bool>& mukana)
{
    // A field that is not summed still gets an empty item, which keeps the sums under their own
    // columns. With a text field followed by two double fields summing to 10 and 5, the line is an
    // empty cell, then 10, then 5, in money format.
    QStringList osat;
    for (qsizetype i = 0; i < summat.size(); ++i)
        osat << (mukana.at(i) ? RahaTekstiRyhmiteltyna(summat.at(i)) : QString());
    return osat.join(QLatin1Char('\t')) + kCrLf;
}

}  // namespace

QString ArvoTekstiksi(const QVariant& arvo)
{
    // Null is tested before the type, because a typed null would otherwise be converted to its
    // type's default, such as 0 for a number, and could not be told from a real zero.
    if (arvo.isNull() || !arvo.isValid())
        return QString();
    switch (arvo.metaType().id()) {
    case QMetaType::QString:
        return *VarianttiTeksti(arvo);
    case QMetaType::Double:
    case QMetaType::Float:
        return YleinenLukumuoto(arvo.toDouble());
    case QMetaType::QDate:
        return arvo.toDate().toString(QStringLiteral("d.M.yyyy"));
    case QMetaType::QDateTime:
        return arvo.toDateTime().toString(QStringLiteral("d.M.yyyy H:mm:ss"));
    case QMetaType::Bool:
        return arvo.toBool() ? QStringLiteral("Tosi") : QStringLiteral("Epätosi");
    default:
        // The remaining types, integers among them, take Qt's own conversion.
        return arvo.toString();
    }
}

QString LeikeArvo(const QVariant& arvo)
{
    QString t = ArvoTekstiksi(arvo);
    // Characters are replaced one for one, so a CR LF pair inside a value becomes two blanks and
    // the length of the text does not change.
    for (QChar& c : t)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    return t;
}

QString fe_RsLeikepoytaTeksti(Tietue& rs, bool jataViimeinen, const QString& otsikot, const QString& ekaRivi,
                              bool* katkesi)
{
    if (katkesi)
        *katkesi = false;
    QString teksti;
    if (!ekaRivi.isEmpty())
        teksti = ekaRivi + kCrLf;
    const int kaikki = rs.KenttienMaara();
    if (!otsikot.isEmpty()) {
        // Without a semicolon the content of a non-empty otsikot is not used: it only switches the
        // title line on, and the names come from the recordset.
        const bool luettelo = otsikot.contains(QLatin1Char(';'));
        const QStringList osat = otsikot.split(QLatin1Char(';'));
        QStringList rivi;
        // value(i) gives an empty string past the end of the list, so too few titles leave empty
        // cells. For example "A;B" over three fields gives A, B and an empty title.
        for (int i = 0; i < kaikki; ++i)
            rivi << MkSaanto(luettelo ? osat.value(i) : rs.KentanNimi(i));
        teksti += rivi.join(QLatin1Char('\t')) + kCrLf;
    }
    const int kenttia = jataViimeinen ? kaikki - 1 : kaikki;
    // There is no test for an empty recordset in this function; se_RsLeikepoydalle makes it before
    // calling. After a full walk the recordset stands at Eof.
    rs.MoveFirst();
    while (!rs.Eof()) {
        // LisaaRivi has already removed the unfinished line, so stopping here returns whole lines
        // only.
        if (!LisaaRivi(teksti, rs, kenttia)) {
            if (katkesi)
                *katkesi = true;
            break;
        }
        rs.MoveNext();
    }
    return teksti;
}

void se_RsLeikepoydalle(Tietue& rs, bool hiljaa, bool jataViimeinen, const QString& otsikot, const QString& ekaRivi)
{
    Suojaa(2014, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalle"), [&] {
        // Eof and Bof are true together only when there are no records; either one alone just
        // tells where the current position is.
        if (rs.Eof() && rs.Bof()) {
            if (!hiljaa)
                MsgBox(kEiRiveja, vbInformation, QStringLiteral("Tulostus ruudulle"));
            return;
        }
        Tiimalasi tiimalasi;
        bool katkesi = false;
        const QString teksti = fe_RsLeikepoytaTeksti(rs, jataViimeinen, otsikot, ekaRivi, &katkesi);
        if (katkesi) {
            Katkesi(teksti);
            return;
        }
        Leikepoydalle(teksti);
    });
}

void se_RsLeikepoydalleSummineen(Tietue& rs)
{
    Suojaa(8265, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalleSummineen"), [&] {
        if (rs.Eof() && rs.Bof()) {
            MsgBox(kEiRiveja, vbInformation, QStringLiteral("Kopiointi leikepöydälle"));
            return;
        }
        const int vastaus =
            MsgBox(QStringLiteral("Kopioidaanko myös otsikot?"), vbYesNoCancel + vbInformation,
                   QStringLiteral("Kopioidaan leikepöydälle"));
        // Cancelling leaves before anything is read or cleared, so the clipboard keeps what it
        // had.
        if (vastaus == vbCancel)
            return;
        Tiimalasi tiimalasi;
        const int kenttia = rs.KenttienMaara();
        QString teksti;
        if (vastaus == vbYes) {
            QStringList rivi;
            for (int i = 0; i < kenttia; ++i) {
                QString nimi = rs.KentanNimi(i);
                if (gRahayksikko != QStringLiteral("mk") && nimi.endsWith(QStringLiteral("mk")))
                    nimi = nimi.left(nimi.size() - 2) + fe_Rahayksikko();
                rivi << nimi;
            }
            teksti = rivi.join(QLatin1Char('\t')) + kCrLf;
        }
        // Both lists are indexed by field number and stay as long as the record is wide. The types
        // are settled once before the walk and not looked up again for each record.
        QList<double> summat(kenttia, 0.0);
        QList<bool> mukana(kenttia, false);
        for (int i = 0; i < kenttia; ++i)
            mukana[i] = OnDouble(rs, i);
        rs.MoveFirst();
        while (!rs.Eof()) {
            // A cut copy gets no line of sums, since the totals would cover only the records read
            // so far.
            if (!LisaaRivi(teksti, rs, kenttia)) {
                Katkesi(teksti);
                return;
            }
            // The sums are taken on the same walk as the lines.
            for (int i = 0; i < kenttia; ++i)
                if (mukana.at(i)) {
                    const QVariant v = rs.Arvo(i);
                    // Null adds nothing to the sum and leaves the column's total valid.
                    if (!v.isNull())
                        summat[i] += v.toDouble();
                }
            rs.MoveNext();
        }
        teksti += SummaRivi(summat, mukana);
        Leikepoydalle(teksti);
    });
}

void se_tiedostoleikepoydalle(const QString& polku)
{
    try {
        // The old contents are cleared before the file is looked at, so a failed read does not
        // leave earlier text to be pasted as if it came from the file.
        TyhjennaLeikepoyta();
        if (!fe_OnkoTiedosto(polku)) {
            // A missing file is reported in the clipboard text itself, not in a message box, so
            // the user sees it when pasting.
            AsetaLeikepoytaTeksti(QStringLiteral("tiedostoa ") + polku + QStringLiteral(" ei löydy?"));
            return;
        }
        QString teksti;
        for (const QString& rivi : LueRivit(polku))
            teksti += rivi + kCrLf;
        AsetaLeikepoytaTeksti(teksti);
    } catch (...) {
        PalautaOsoitin();
        se_KirjaaPoikkeus(std::current_exception(), 8103, QStringLiteral("DedeZivYht2"),
                          QStringLiteral("se_tiedostoleikepoydalle"));
    }
}

QChar LeikeDesimaalimerkki()
{
    return ValintanappiTiedostossa(OhjelmanTiedosto(QStringLiteral("leikedes.oma")), QStringLiteral("optPilkku"),
                                   true)
               ? QLatin1Char(',')
               : QLatin1Char('.');
}

QString SummaLeikeTekstiksi(const QString& teksti, QChar desimaalimerkki)
{
    if (teksti.trimmed().isEmpty())
        return QString();
    // The text is first turned into a number and then written again, so the form in which the
    // amount was typed does not reach the clipboard. The replacement below works in both
    // directions and therefore does not depend on which decimal sign RahaTeksti uses.
    QString tulos = RahaTeksti(YleisvalTaiVirhe(teksti));
    if (desimaalimerkki == QLatin1Char(','))
        tulos.replace(QLatin1Char('.'), QLatin1Char(','));
    else
        tulos.replace(QLatin1Char(','), QLatin1Char('.'));
    return tulos;
}

QString SummaLeikeTekstiksi(const QString& teksti)
{
    // Blank input is answered here as well, which spares looking up the setting for an empty
    // amount.
    if (teksti.trimmed().isEmpty())
        return QString();
    return SummaLeikeTekstiksi(teksti, LeikeDesimaalimerkki());
}

void se_RsLeikepoydallePaivasarakkein(Tietue& rs, bool hiljaa, bool jataViimeinen)
{
    Suojaa(2014, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalle"), [&] {
        if (rs.Eof() && rs.Bof()) {
            if (!hiljaa)
                MsgBox(kEiRiveja, vbInformation, QStringLiteral("Tulostus ruudulle"));
            return;
        }
        Tiimalasi tiimalasi;
        const int kaikki = rs.KenttienMaara();
        const int kenttia = jataViimeinen ? kaikki - 1 : kaikki;
        QStringList otsikot;
        for (int i = 0; i < kenttia; ++i) {
            // Field 3 is left out of the titles here and out of the rows further down. The two
            // conditions must stay alike, or titles and values would shift against each other.
            if (i == 3)
                continue;
            QString nimi = rs.KentanNimi(i);
            if (i >= 4) {
                // From field 4 on, a name is read as day, month and year in eight digits:
                // "31012024" gives 31, 01 and 2024 and becomes "31.1.2024". A name that does not
                // make a valid date is kept as it is, because failed conversions give 0 and QDate
                // rejects that.
                const QDate d(nimi.right(4).toInt(), nimi.mid(2, 2).toInt(), nimi.left(2).toInt());
                if (d.isValid())
                    nimi = d.toString(QStringLiteral("d.M.yyyy"));
            }
            otsikot << MkSaanto(nimi);
        }
        QString teksti = otsikot.join(QLatin1Char('\t')) + kCrLf;
        rs.MoveFirst();
        while (!rs.Eof()) {
            QStringList rivi;
            for (int i = 0; i < kenttia; ++i)
                if (i != 3)
                    rivi << LeikeArvo(rs.Arvo(i));
            teksti += rivi.join(QLatin1Char('\t')) + kCrLf;
            rs.MoveNext();
        }
        Leikepoydalle(teksti);
    });
}

void se_RsLeikepoydalleKaannettyna(Tietue& rs)
{
    Suojaa(2014, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalle"), [&] {
        if (rs.Eof() && rs.Bof()) {
            MsgBox(kEiRiveja, vbInformation, QStringLiteral("Kopiointi leikepöydälle"));
            return;
        }
        Tiimalasi tiimalasi;
        QString teksti;
        // Each field becomes one line that starts with its name, and each record becomes a column.
        // Two fields over three records give two lines of four cells. The recordset is walked from
        // the first record once for every field, so the time grows with both counts.
        for (int i = 0; i < rs.KenttienMaara(); ++i) {
            teksti += rs.KentanNimi(i);
            rs.MoveFirst();
            while (!rs.Eof()) {
                teksti += QLatin1Char('\t') + LeikeArvo(rs.Arvo(i));
                rs.MoveNext();
            }
            teksti += kCrLf;
        }
        Leikepoydalle(teksti);
    });
}

void se_RsLeikepoydalleValitut(Tietue& rs, QList<Kirjanmerkki>& valitut, bool hiljaa)
{
    Suojaa(2014, QStringLiteral("euro"), QStringLiteral("se_RsLeikepoydalleValitut"), [&] {
        if (rs.Eof() && rs.Bof()) {
            if (!hiljaa)
                MsgBox(kEiRiveja, vbInformation, QStringLiteral("Tulostus ruudulle"));
            return;
        }
        QString teksti;
        for (Kirjanmerkki k : valitut) {
            // The current record jumps to the bookmark, and it stays on the last one used when the
            // routine ends.
            rs.SetBookmark(k);
            LisaaRivi(teksti, rs, rs.KenttienMaara());
        }
        Leikepoydalle(teksti);
        // The selection is emptied only after the text has been handed to the clipboard. If
        // reading a record fails, or the recordset is empty, the caller's bookmarks remain.
        while (!valitut.isEmpty())
            valitut.removeLast();
    });
}

QString fe_RsLeikepoydallePatka(Tietue& rs, bool jataViimeinen)
{
    QString teksti;
    const bool ok = Suojaa(8274, QStringLiteral("euro"), QStringLiteral("fe_RsLeikepoydallePatka"), [&] {
        // An empty recordset is an error here, unlike in the copies above, so callers that want a
        // friendlier answer must test first, as fe_RsStringiksi does.
        if (rs.Eof() && rs.Bof())
            throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Ei nykyistä tietuetta."));
        const int kenttia = jataViimeinen ? rs.KenttienMaara() - 1 : rs.KenttienMaara();
        rs.MoveFirst();
        while (!rs.Eof()) {
            for (int i = 0; i < kenttia; ++i) {
                if (i > 0)
                    teksti += QLatin1Char('\t');
                // ArvoTekstiksi is used without LeikeArvo, so line breaks and TABs inside a value
                // stay in the text. A reader cannot count on one line for each record.
                teksti += ArvoTekstiksi(rs.Arvo(i));
            }
            teksti += kCrLf;
            rs.MoveNext();
        }
    });
    // Text gathered before a failure is dropped, so the caller gets either all records or an empty
    // string.
    return ok ? teksti : QString();
}

QString se_RsToString(Tietue& rs, const QStringList& otsikot, const QList<double>& leveydet)
{
    QString teksti;
    const bool ok = Suojaa(20220204, QStringLiteral("euro"), QStringLiteral("se_RsToString"), [&] {
        if (rs.Eof() && rs.Bof())
            return;
        // Holds the field numbers that are shown. The sums are indexed by position in this list
        // and not by field number: with widths 10, 0 and 5 it holds 0 and 2, and the sum of field
        // 2 is in summat[1]. A field without a given width counts as 0 and is left out.
        QList<int> kentat;
        for (int i = 0; i < rs.KenttienMaara(); ++i)
            if (leveydet.value(i) > 0)
                kentat << i;
        QStringList rivi;
        for (int i : kentat) {
            // Titles are looked up by the original field number, so otsikot needs a place for
            // hidden fields too. A missing or empty title falls back on the field name.
            QString o = otsikot.value(i);
            if (o.isEmpty()) {
                o = rs.KentanNimi(i);
                if (gRahayksikko != QStringLiteral("mk") && o.endsWith(QStringLiteral("mk")))
                    o = o.left(o.size() - 2) + fe_Rahayksikko();
            }
            rivi << o;
        }
        teksti = rivi.join(QLatin1Char('\t')) + kCrLf;
        QList<double> summat(kentat.size(), 0.0);
        QList<bool> mukana(kentat.size(), false);
        for (qsizetype j = 0; j < kentat.size(); ++j)
            mukana[j] = OnDouble(rs, kentat.at(j));
        rs.MoveFirst();
        while (!rs.Eof()) {
            rivi.clear();
            for (qsizetype j = 0; j < kentat.size(); ++j) {
                const QVariant v = rs.Arvo(kentat.at(j));
                rivi << LeikeArvo(v);
                if (mukana.at(j) && !v.isNull())
                    summat[j] += v.toDouble();
            }
            teksti += rivi.join(QLatin1Char('\t')) + kCrLf;
            rs.MoveNext();
        }
        teksti += SummaRivi(summat, mukana);
    });
    return ok ? teksti : QString();
}

QString fe_RsStringiksi(Tietue& rs)
{
    QString teksti;
    const bool ok = Suojaa(20141, QStringLiteral("euro"), QStringLiteral("fe_RsStringiksi"), [&] {
        // Tested here so that the user gets a message and fe_RsLeikepoydallePatka is not called
        // with nothing to read, which it treats as an error.
        if (rs.Eof() && rs.Bof()) {
            MsgBox(kEiRiveja, vbInformation, QStringLiteral("Kopiointi leikepöydälle"));
            return;
        }
        teksti = fe_RsLeikepoydallePatka(rs);
    });
    return ok ? teksti : QString();
}
