/*
 * Draws running identifiers from counter databases, cuts a tag's value out of text and merges two
 * payment files into a third. An id is made by Tunniste, which takes the next number from
 * SeuraavaNumero and puts it after a prefix built from SepaNyt, so a moment set for the library
 * shows in the ids too. The merge first runs Tarkista on both inputs, which loads their bytes and
 * counts, and then lets Kopioi parse those same bytes again and feed one SepaTiedosto. Errors
 * inside are thrown as Virhe up to the Suojaa call of the public function.
 */
#include "payments/sepa/sepatunnisteet.h"

#include "common/globals.h"
#include "common/pulma.h"
#include "common/sentit.h"
#include "company/yritysovi.h"
#include "payments/sepa/sepatilisiirto.h"
#include "platform/db/tietokanta.h"
#include "platform/system/tekstitiedosto.h"

#include <QFile>
#include <QXmlStreamReader>

#include <cmath>
#include <functional>
#include <optional>

namespace {

// Holds the moment shared by SepaNyt and AsetaSepaNyt; an empty optional means the clock is used.
// As a static inside the function it is created at the first call, whatever the order of
// initialization of other globals.
std::optional<QDateTime>& AsetettuHetki()
{
    static std::optional<QDateTime> hetki;
    return hetki;
}

// Opens the counter database (created when missing) and its table, and
// appends the next number inside one write transaction taken before the
// highest number is read, so two users of one counter never draw the same.
qint64 SeuraavaNumero(const QString& polku, const QString& taulu)
{
    std::unique_ptr<Tietokanta> db;
    if (QFile::exists(polku)) {
        db = Tietokanta::Avaa(polku);
    } else {
        try {
            db = Tietokanta::Luo(polku);
        } catch (const Virhe&) {
            db = Tietokanta::Avaa(polku);  // another user created it meanwhile
        }
    }
    Tapahtuma tapahtuma(*db);
    // The table is looked for inside the transaction, so the check and the creation belong to the
    // same write as the number.
    if (!db->OnkoTaulu(taulu))
        db->LuoTaulu(taulu, {Kentta{taulu, Kenttatyyppi::Long}});
    // The table and its single column have the same name, so %1 stands for both. MAX gives NULL on
    // an empty table and the first number is then 1; with 41 as the highest, 42 is inserted.
    const QVariant suurin = db->Arvo(QStringLiteral("SELECT MAX(%1) FROM %1").arg(Lainaa(taulu)));
    const qint64 numero = (suurin.isNull() ? 0 : suurin.toLongLong()) + 1;
    // The inserted row is the counter's only memory: removing the highest rows would let their
    // numbers be drawn again.
    db->Suorita(QStringLiteral("INSERT INTO %1 (%1) VALUES (?)").arg(Lainaa(taulu)), {numero});
    tapahtuma.Vahvista();
    return numero;
}

// The result is assigned last, so an exception anywhere in the draw leaves it empty. The number
// does not start again with a new date: prefix "-20250131" and number 7 give "-20250131-7", and
// the next day goes on from 8.
QString Tunniste(long vaihe, const QString& rutiini, const QString& polku, const QString& taulu,
                 const QString& etuliite)
{
    QString tulos;
    Suojaa(vaihe, QStringLiteral("SEPA"), rutiini, [&] {
        const qint64 n = SeuraavaNumero(polku, taulu);
        tulos = etuliite + QLatin1Char('-') + QString::number(n);
    });
    return tulos;
}

}  // namespace

QDateTime SepaNyt()
{
    return AsetettuHetki() ? *AsetettuHetki() : QDateTime::currentDateTime();
}

void AsetaSepaNyt(const QDateTime& hetki)
{
    if (hetki.isValid())
        AsetettuHetki() = hetki;
    else
        AsetettuHetki().reset();
}

QString SEPA_Tilisiirto_VapaaMsgId()
{
    return Tunniste(6008, QStringLiteral("SEPA_Tilisiirto_VapaaMsgId"), gTyoKansio + QStringLiteral("sepamsg.oma"),
                    QStringLiteral("MsgId"), QLatin1Char('-') + SepaNyt().toString(QStringLiteral("yyyyMMddHHmmss")));
}

QString SEPA_Tilisiirto_VapaaPmtInfId()
{
    // Payment ids have their own database and table, so drawing one does not advance the message
    // ids.
    return Tunniste(6010, QStringLiteral("SEPA_Tilisiirto_VapaaPmtInfId"), gTyoKansio + QStringLiteral("sepapmt.oma"),
                    QStringLiteral("PmtInfId"), QLatin1Char('-') + SepaNyt().toString(QStringLiteral("yyyyMMdd")));
}

QString svmigr_VapaaMessageId(const QString&)
{
    return Tunniste(6108, QStringLiteral("svmigr_VapaaMessageId"), gJuurenPolku + QStringLiteral("svmigrmi.oma"),
                    QStringLiteral("MsgId"), SepaNyt().toString(QStringLiteral("yyyyMMdd")));
}

// The search runs on lower-case copies but the value is cut from the original, which keeps its
// letter case; entities are not decoded. In "<Ccy>EUR</Ccy>" with tag "ccy" the ">" is at 4 and
// "</ccy" at 8, so three characters from position 5 give "EUR".
QString fe_taginArvo(const QString& teksti, const QString& tagi)
{
    QString tulos;
    Suojaa(9541, QStringLiteral("SEPA"), QStringLiteral("fe_taginArvo"), [&] {
        const QString pieni = teksti.toLower();
        const QString t = tagi.toLower();
        const qsizetype alku = pieni.indexOf(QLatin1Char('<') + t);
        if (alku < 0)
            return;
        const qsizetype kulma = pieni.indexOf(QLatin1Char('>'), alku);
        if (kulma < 0)
            return;
        const qsizetype loppu = pieni.indexOf(QStringLiteral("</") + t, kulma + 1);
        if (loppu < 0)
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Elementin %1 lopputunnus puuttuu.").arg(tagi));
        tulos = teksti.mid(kulma + 1, loppu - kulma - 1);
    });
    return tulos;
}

namespace {

const QString kPainNimi = QStringLiteral("pain.001.001.02");

// One input of the merge. The bytes are kept so that the copying passes see exactly what was
// checked, even if the file on disk changes meanwhile. `summa` has a meaning only when `ctrlSum`
// is true.
struct Maksutiedosto {
    QString polku;
    QByteArray tavut{};
    qint64 tapahtumia = 0;
    bool ctrlSum = false;
    double summa = 0;
};

[[noreturn]] void Hylkaa(const Maksutiedosto& m, const QStringList& polku, const QString& syy, qint64 rivi)
{
    throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Maksutiedostoa %1 ei voi yhdistää: %2 (elementti %3, rivi %4).")
                       .arg(m.polku, syy, polku.isEmpty() ? QStringLiteral("-") : polku.join(QLatin1Char('/')))
                       .arg(rivi));
}

// Reads the file once to check its shape and to take its counts.
void Tarkista(Maksutiedosto& m)
{
    TarkistaYrityksenTiedosto(m.polku);
    m.tavut = LueTavut(m.polku);
    QXmlStreamReader r(m.tavut);
    // The names of the open elements, outermost first. The size before a push is the depth of the
    // new element: Document 0, the message 1, GrpHdr and PmtInf 2, NbOfTxs 3.
    QStringList polku;
    int lohkoja = 0;
    bool nbOfTxs = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString nimi = r.name().toString();
            const qsizetype taso = polku.size();
            if ((taso == 0 && nimi != QLatin1String("Document")) || (taso == 1 && nimi != kPainNimi))
                Hylkaa(m, polku << nimi, QStringLiteral("ei pain.001.001.02-maksusanoma"), r.lineNumber());
            polku << nimi;
            if (taso == 2 && nimi == QLatin1String("PmtInf"))
                ++lohkoja;
            if (taso == 3 && polku.at(2) == QLatin1String("GrpHdr")
                && (nimi == QLatin1String("NbOfTxs") || nimi == QLatin1String("CtrlSum"))) {
                bool ok = false;
                // readElementText also consumes the end tag, so the end branch below never sees it
                // and the name is popped by hand; otherwise every later depth would be one too
                // high.
                const QString arvo = r.readElementText().trimmed();
                if (nimi == QLatin1String("NbOfTxs")) {
                    m.tapahtumia = arvo.toLongLong(&ok);
                    // Zero is accepted, a negative or non-numeric count is refused.
                    nbOfTxs = ok && m.tapahtumia >= 0;
                    ok = nbOfTxs;
                } else {
                    m.summa = arvo.toDouble(&ok);
                    m.ctrlSum = ok;
                }
                if (!ok)
                    Hylkaa(m, polku, QStringLiteral("virheellinen arvo \"%1\"").arg(arvo), r.lineNumber());
                polku.removeLast();
            }
        } else if (r.isEndElement()) {
            polku.removeLast();
        }
    }
    // atEnd is true after a parse error as well as at a proper end, so a broken or cut file is
    // told apart only here.
    if (r.hasError())
        Hylkaa(m, polku, r.errorString(), r.lineNumber());
    // The stack no longer holds the place of an element that never came, so its path is spelled
    // out for the message.
    if (!nbOfTxs)
        Hylkaa(m, {QStringLiteral("Document"), kPainNimi, QStringLiteral("GrpHdr"), QStringLiteral("NbOfTxs")},
               QStringLiteral("tapahtumien määrä puuttuu"), r.lineNumber());
    if (lohkoja == 0)
        Hylkaa(m, {QStringLiteral("Document"), kPainNimi, QStringLiteral("PmtInf")},
               QStringLiteral("maksuerä puuttuu"), r.lineNumber());
}

// Copies the element the reader stands on, with everything inside it.
void KopioiElementti(QXmlStreamReader& r, SepaTiedosto& f, const std::function<bool(QXmlStreamReader&)>& korvaa)
{
    // Counts the copied elements still open; the copy ends when the end tag of the first one
    // brings it back to zero.
    int syvyys = 0;
    do {
        if (r.isStartElement()) {
            // After a replacement the reader stands on the end tag of that element. `continue`
            // goes to the loop condition, whose readNext steps past it, so the depth stays
            // untouched.
            if (korvaa && korvaa(r))
                continue;  // the replacement consumed the element
            f.Avaa(r.name().toString());
            for (const QXmlStreamAttribute& a : r.attributes())
                f.Attribuutti(a.qualifiedName().toString(), a.value().toString());
            ++syvyys;
        } else if (r.isEndElement()) {
            f.Sulje(r.name().toString());
            if (--syvyys == 0)
                return;
        } else if (r.isCharacters() && !r.isWhitespace()) {
            // Text of white space only is the line layout of the source and is dropped;
            // SepaTiedosto makes its own. Comments in the source match no branch and are not
            // copied.
            f.Merkit(r.text().toString());
        }
    } while (!r.atEnd() && (r.readNext(), true));
}

// Copies the file's group header (when `otsikko`) or its payment blocks.
void Kopioi(const Maksutiedosto& m, SepaTiedosto& f, bool otsikko, qint64 tapahtumia, const QString* summa)
{
    QXmlStreamReader r(m.tavut);
    int taso = 0;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isEndElement()) {
            --taso;
            continue;
        }
        if (!r.isStartElement())
            continue;
        // Here the depth includes the current element, so GrpHdr and PmtInf are at 3, where
        // Tarkista counts 2 before its push.
        ++taso;
        if (taso != 3)
            continue;
        const QString nimi = r.name().toString();
        if (otsikko && nimi == QLatin1String("GrpHdr")) {
            KopioiElementti(r, f, [&](QXmlStreamReader& x) {
                const QString n = x.name().toString();
                if (n == QLatin1String("NbOfTxs")) {
                    x.readElementText();
                    f.Elementti(n, QString::number(tapahtumia));
                    return true;
                }
                if (n == QLatin1String("CtrlSum")) {
                    x.readElementText();
                    // With no common total the element is read and left out; returning true keeps
                    // the copier from writing the old sum of one file.
                    if (summa)
                        f.Elementti(n, *summa);
                    return true;
                }
                return false;
            });
            // KopioiElementti has consumed the end tag, so the level is lowered here instead of in
            // the end branch.
            --taso;
        } else if (!otsikko && nimi == QLatin1String("PmtInf")) {
            KopioiElementti(r, f, {});
            --taso;
        }
    }
}

}  // namespace

bool SEPA_YhdisteleMaksutiedostot(const QString& eka, const QString& toka, const QString& tulos)
{
    return Suojaa(0, QStringLiteral("SEPA"), QStringLiteral("SEPA_YhdisteleMaksutiedostot"), [&] {
        Maksutiedosto a{eka}, b{toka};
        // Both inputs are checked before the result is begun, so a bad second file stops the merge
        // before anything is built.
        Tarkista(a);
        Tarkista(b);
        const qint64 yhteensa = a.tapahtumia + b.tapahtumia;
        // Control sums in whole cents, so the total is exact.
        QString summa;
        if (a.ctrlSum && b.ctrlSum) {
            const qint64 sentit = SentitSuoraan(a.summa) + SentitSuoraan(b.summa);
            // The cents are padded to two digits: 100.10 and 250.95 make 35105 cents, written
            // "351.05" and not "351.5".
            summa = QStringLiteral("%1.%2").arg(sentit / 100).arg(sentit % 100, 2, 10, QLatin1Char('0'));
        }
        SepaTiedosto f(tulos);
        f.Alku();
        f.Avaa(kPainNimi);
        // The group header must precede every payment block, hence three passes. The header of the
        // second file is not copied; only its figures are used.
        Kopioi(a, f, true, yhteensa, summa.isEmpty() ? nullptr : &summa);
        Kopioi(a, f, false, 0, nullptr);
        Kopioi(b, f, false, 0, nullptr);
        f.Sulje(kPainNimi);
        f.Sulje(QStringLiteral("Document"));
        // The overload without a name is the one that writes the file; its false is turned into an
        // exception so that the caller gets false too.
        if (!f.Sulje())
            throw Virhe(virhe::VirheellinenProseduurinKutsu, QStringLiteral("Yhdistettyä maksutiedostoa %1 ei voitu kirjoittaa.").arg(tulos));
    });
}
