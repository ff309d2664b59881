/*
 * Turns the rows of a query result into printed cards by filling a text template. TulostaOmalomake
 * walks the rows and passes each template line to TaytaLomakerivi, which finds the placeholders
 * and asks for their values through a callback into fm_muuttuja. That function finds the field,
 * turns it into text and lets OmalomakeMuotoile apply the pattern in braces. Values travel as text
 * from there on, so the formatting has to parse them back into a date or a number. The cards share
 * one Tulostin, whose CurrentY and open job carry over from card to card.
 */
#include "queries/sql/omalomake.h"

#include "common/globals.h"
#include "common/kielto.h"
#include "common/luvut.h"
#include "common/pulma.h"
#include "output/tulostustyo.h"
#include "platform/forms/datagridmalli.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/printer/tulostin.h"

#include <QDate>
#include <QDateTime>
#include <QRegularExpression>

namespace {

// Printed in the field's place, so a failing field marks the card and the run goes on.
const QString kVirheArvo = QStringLiteral("##virhe##");

// Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 gives "0,3". OmalomakeMuotoile
// undoes the decimal comma before parsing, and LuePaiva reads the d.M.yyyy form, so a change here
// must keep both able to read the text. A time of day is dropped.
QString ArvoTekstina(const QVariant& v)
{
    if (v.isNull() || !v.isValid()) return QString();
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        QString t = QString::number(v.toDouble(), 'g', 15);
        return t.replace(QLatin1Char('.'), QLatin1Char(','));
    }
    case QMetaType::QDate: return v.toDate().toString(QStringLiteral("d.M.yyyy"));
    case QMetaType::QDateTime: return v.toDateTime().date().toString(QStringLiteral("d.M.yyyy"));
    default: return v.toString();
    }
}

// A digit mark outweighs the letters: "0.00 mk" is a number pattern despite its m, while
// "d.m.yyyy" is a date pattern.
bool OnPaivamuoto(const QString& muoto)
{
    static const QRegularExpression kirjaimet(QStringLiteral("[dmyDMY]"));
    static const QRegularExpression numerot(QStringLiteral("[0#]"));
    return muoto.contains(kirjaimet) && !muoto.contains(numerot);
}

QDate LuePaiva(const QString& t)
{
    // The first form that fits wins. Only the two forms with a clock time are longer than 10
    // characters; they are parsed as QDateTime and then lose the time.
    for (const char* m : {"yyyy-MM-dd", "d.M.yyyy", "d.M.yy", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss"}) {
        const QDate d = m[1] == 'y' && QString::fromLatin1(m).size() > 10
                            ? QDateTime::fromString(t, QString::fromLatin1(m)).date()
                            : QDate::fromString(t, QString::fromLatin1(m));
        if (d.isValid()) return d;
    }
    return {};
}

// Takes the pattern in runs of one letter, case-blind: 5 March 2024 with "dd.m.yy" gives
// "05.3.24". A run of another length, such as "mmm", is copied as written, like the separators.
QString MuotoilePaiva(const QDate& d, const QString& muoto)
{
    QString tulos;
    for (int i = 0; i < muoto.size();) {
        const QChar c = muoto.at(i).toLower();
        int n = 1;
        while (i + n < muoto.size() && muoto.at(i + n).toLower() == c) ++n;
        if (c == QLatin1Char('d') && n <= 2) {
            tulos += n == 1 ? QString::number(d.day()) : QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('m') && n <= 2) {
            tulos += n == 1 ? QString::number(d.month()) : QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0'));
        } else if (c == QLatin1Char('y') && (n == 2 || n == 4)) {
            tulos += n == 4 ? QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'))
                            : QStringLiteral("%1").arg(d.year() % 100, 2, 10, QLatin1Char('0'));
        } else {
            tulos += muoto.mid(i, n);
        }
        i += n;
    }
    return tulos;
}

} // namespace

QString OmalomakeTunnus(int kysely, int k) { return QStringLiteral("sql%1-%2").arg(kysely).arg(k); }

QString OmalomakeTiedosto(const QString& tunnus) { return gTyoKansio + QStringLiteral("omalomake-") + tunnus + QStringLiteral(".oma"); }

int fe_montakomerkkia(const QString& teksti, const QString& erotin)
{
    return erotin.isEmpty() ? 0 : int(teksti.count(erotin));
}

QString OmalomakeMuotoile(const QString& arvo, const QString& muoto)
{
    if (muoto.isEmpty() || arvo.isEmpty()) return arvo;
    if (OnPaivamuoto(muoto)) {
        const QDate d = LuePaiva(arvo.trimmed());
        return d.isValid() ? MuotoilePaiva(d, muoto) : arvo;
    }
    // Undoes the written form of a number: "1 234,50" becomes "1234.50" and is read as 1234.5.
    // "1.234,50" ends up with two points, is no number and comes back untouched.
    QString t = arvo.trimmed();
    t.remove(QLatin1Char(' '));
    t.remove(QChar(0x00A0));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double x = t.toDouble(&ok);
    if (!ok) return arvo;
    return MuotoileGridArvo(x, muoto);
}

// The failure is thrown and caught within the function, so a row out of range is reported like
// other errors and nothing escapes into the print loop.
QString fm_muuttuja(const QString& teksti, const KyselynTulos& tulos, int rivi, bool kaksDesimaalia)
{
    try {
        const int aalto = teksti.indexOf(QLatin1Char('{'));
        const QString nimi = aalto < 0 ? teksti : teksti.left(aalto);
        QString muoto;
        if (aalto >= 0) {
            const int loppu = teksti.indexOf(QLatin1Char('}'), aalto + 1);
            // Without a closing brace the rest of the text is the pattern.
            muoto = loppu < 0 ? teksti.mid(aalto + 1) : teksti.mid(aalto + 1, loppu - aalto - 1);
        }
        if (rivi < 0 || size_t(rivi) >= tulos.rivit.size())
            throw Virhe(virhe::EiNykyistaTietuetta, QStringLiteral("Ei nykyistä tietuetta."));
        const QVariantList& r = tulos.rivit[size_t(rivi)];
        QString arvo;
        for (int i = 0; i < tulos.sarakkeet.size(); ++i) {
            if (tulos.sarakkeet[i].compare(nimi, Qt::CaseInsensitive) != 0) continue;
            const QVariant& v = i < r.size() ? r[i] : QVariant();
            const bool desimaali = size_t(i) < tulos.desimaali.size() && tulos.desimaali[size_t(i)];
            // A Null takes the other branch, so an empty field prints as nothing and not as a zero
            // sum.
            if (kaksDesimaalia && desimaali && !v.isNull())
                arvo = fe_RahamaaraLuvusta(v.toDouble());
            else
                arvo = ArvoTekstina(v);
            break;
        }
        // A blank would end the placeholder in the template, so a pattern that groups digits is
        // written "{#*##0.00}". TaytaLomakerivi has turned the "*" already; this covers text
        // passed in as written.
        muoto.replace(QLatin1Char('*'), QLatin1Char(' '));
        return OmalomakeMuotoile(arvo, muoto);
    } catch (...) {
        se_KirjaaPoikkeus(std::current_exception(), 5001321, QStringLiteral("frmomalomake"),
                          QStringLiteral("fm_muuttuja"));
        return kVirheArvo;
    }
}

// Fixed pitch, traced: in "@Nimi    Puh" the "@" is at 0, the name ends at 5 and four blanks
// follow, so vali is 9. "Matti" is padded to 8 characters, the "*" makes 9, and "Puh" stays at
// column 9. The loop ends by itself at p == 0, since lastIndexOf with -1 would start again from
// the end of the line.
QString TaytaLomakerivi(const QString& rivi, bool tasavalinen, const std::function<QString(const QString&)>& arvo)
{
    QString t = rivi;
    // Right to left at the template's own places: what has been put in is
    // never searched, and the places to the left stay where they were.
    for (int p = int(rivi.lastIndexOf(QLatin1Char('@'))); p >= 0;
         p = p == 0 ? -1 : int(rivi.lastIndexOf(QLatin1Char('@'), p - 1))) {
        int loppu = int(t.indexOf(QLatin1Char(' '), p + 1));
        if (loppu < 0) loppu = int(t.size());
        QString paikka = t.mid(p + 1, loppu - p - 1);
        const QString v = arvo(paikka.replace(QLatin1Char('*'), QLatin1Char(' ')));
        if (!tasavalinen) {
            t = t.left(p) + v + t.mid(loppu);
            continue;
        }
        const QString loput = t.mid(loppu);
        int alku = 0;
        while (alku < loput.size() && loput.at(alku) == QLatin1Char(' ')) ++alku;
        // Only blanks follow, so there is no column to keep: the value goes in uncut and the
        // blanks are dropped.
        if (alku >= loput.size()) {
            t = t.left(p) + v;
            continue;
        }
        const int vali = loppu + alku - p;   // from the "@" to the next text
        QString taytto = v.left(vali - 1);
        taytto = taytto.leftJustified(vali - 1, QLatin1Char(' ')) + QLatin1Char('*');
        t = t.left(p) + taytto + loput.mid(alku);
    }
    return t;
}

// "A\r\nB\r\n" gives "A", "B" and an empty last line, which takes up a line's height on each card.
QStringList LomakepohjanRivit(const QString& pohja)
{
    QStringList rivit = pohja.split(QLatin1Char('\r'));
    for (QString& r : rivit)
        if (r.startsWith(QLatin1Char('\n'))) r.remove(0, 1);
    return rivit;
}

void TulostaOmalomake(const KyselynTulos& tulos, int muistettu, const OmalomakeAsetukset& a, int tapa)
{
    const int maara = int(tulos.rivit.size());
    if (tapa == TulostaKaikki && maara > 10 &&
        MsgBox(QStringLiteral("Tulostetaan yhteensä %1 korttia").arg(maara), vbYesNo + vbQuestion,
               QStringLiteral("TULOSTETAAN KAIKKI")) == vbNo)
        return;
    const bool valittu = !a.tulostin.isEmpty();
    Tulostin& p = Printer();
    // A size that reads as zero or less falls back to 10.
    const auto fontti = [&] {
        p.FontName = a.tasavalinen ? QStringLiteral("Courier New") : QStringLiteral("Times New Roman");
        p.FontSize = fe_yleisval(a.fonttikoko) > 0 ? fe_yleisval(a.fonttikoko) : 10;
    };
    // Set only once the printer has been switched, so that both the normal end and the catch block
    // know whether to switch back with an empty name.
    bool vaihdettu = false;
    try {
        if (!valittu) {
            if (!fe_AloitaTulostus()) return;
        } else {
            se_VaihdaTulostin(a.tulostin);
            vaihdettu = true;
            p.SalliTulostus();
        }
        // With OmaTyo the font waits until the user has accepted the card, and is set anew for
        // each one because every card ends its own job.
        if (a.arkki != OmalomakeArkki::OmaTyo) fontti();
        const QStringList rivit = LomakepohjanRivit(a.pohja);
        const double marginaali = fe_yleisval(a.vasenMarg);
        int alku = 0;
        int kortteja = maara;
        if (tapa == TulostaYhdelle) {
            alku = muistettu;
            kortteja = 1;
        }
        if (tapa == TulostaSovitus) kortteja = 1;
        int kortti = 0;
        double korkeus = -1;
        // The second condition lets TulostaSovitus run once even when the result has no rows; it
        // prints the bare template and needs no values.
        for (int r = alku; r < maara || (tapa == TulostaSovitus && r == alku); ++r) {
            if (a.arkki == OmalomakeArkki::OmaTyo) {
                ++kortti;
                QStringList kentat;
                const QVariantList rivi = r < maara ? tulos.rivit[size_t(r)] : QVariantList();
                for (int i = 0; i < tulos.sarakkeet.size(); ++i)
                    kentat << tulos.sarakkeet[i] + QStringLiteral(": ") + ArvoTekstina(i < rivi.size() ? rivi[i] : QVariant());
                const QString eka = rivi.isEmpty() ? QString() : ArvoTekstina(rivi[0]);
                const int vastaus = MsgBox(kentat.join(QLatin1Char('\n')), vbYesNoCancel + vbQuestion,
                                           QStringLiteral("Tulostetaan %1/%2: ").arg(kortti).arg(kortteja) + eka);
                // Cancel leaves the loop but not the function, so the closing steps below still
                // run. No moves on to the next row.
                if (vastaus == vbCancel) break;
                if (vastaus == vbNo) continue;
                fontti();
            }
            // "dq" has both a high and a low stroke, so its height covers a full line; a fifth is
            // added as spacing. In the page test below, CurrentY > 0 keeps a line taller than the
            // page from turning page after page.
            const double rivinKorkeus = 1.2 * p.TextHeight(QStringLiteral("dq"));
            for (const QString& pohjarivi : rivit) {
                const QString teksti = tapa == TulostaSovitus
                                           ? pohjarivi
                                           : TaytaLomakerivi(pohjarivi, a.tasavalinen, [&](const QString& t) {
                                                 return fm_muuttuja(t, tulos, r, a.kaksDesimaalia);
                                             });
                // The printer turns the page where a line no longer fits.
                if (p.CurrentY > 0 && p.CurrentY + rivinKorkeus > p.ScaleHeight()) p.NewPage();
                p.CurrentX = marginaali;
                p.Print(teksti, false);
                p.CurrentY += rivinKorkeus;
            }
            // These two modes print one card, so they skip the sheet handling and leave the job to
            // the EndDoc after the loop.
            if (tapa == TulostaYhdelle || tapa == TulostaSovitus) break;
            if (tapa == TulostaTesti && p.Page() > 1) break;
            // The first card's end position serves as the height of every card. If it ends at 9 on
            // a page 27 high, the second ends at 18 and a third still fits, as 18 + 9 is not over
            // 27; after it the page turns.
            if (korkeus < 0) korkeus = p.CurrentY;
            switch (a.arkki) {
            case OmalomakeArkki::YksiPerArkki: p.NewPage(); break;
            case OmalomakeArkki::OmaTyo: p.EndDoc(); break;
            case OmalomakeArkki::MontaKokonaista:
                if (p.CurrentY + korkeus > p.ScaleHeight()) p.NewPage();
                break;
            case OmalomakeArkki::Tayteen: break;
            }
        }
        // With OmaTyo each job has been closed already, and after a refusal there may be none to
        // close.
        if (p.TyoAuki()) p.EndDoc();
    } catch (...) {
        // The exception is kept first, then the job is ended and the printer switched back, and
        // only then is the error reported. The caller gets no exception and cannot tell a failed
        // print from a finished one.
        const std::exception_ptr e = std::current_exception();
        p.LopetaVirheeseen();
        if (vaihdettu) se_VaihdaTulostin(QString());
        se_KirjaaPoikkeus(e, 5001322, QStringLiteral("frmomalomake"), QStringLiteral("cmdTulosta_Click"));
        return;
    }
    if (vaihdettu) se_VaihdaTulostin(QString());
}
