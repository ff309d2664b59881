/*
 * Writes the VAT figures of a tax period as a plain text report and opens it. One function turns
 * computed figures into lines without touching any file; the other gets the period from the open
 * books, has the figures computed, puts the heading in front and saves the result. The captions
 * carry their own padding and form numbers, so the columns hold only while their widths are kept.
 */
#include "vatreturn/kausiverolevy.h"
#include "vatreturn/alvnippu.h"

#include "common/pulma.h"
#include "common/tekstit.h"
#include "common/ulkoisetohjelmat.h"
#include "journal/istunto.h"
#include "platform/db/virhe.h"
#include "platform/forms/vuorovaikutus.h"
#include "platform/system/tekstitiedosto.h"
#include "vatreturn/alvtekstit.h"
#include "vatreturn/alvtosite.h"
#include "vatreturn/formALVminne.h"

namespace {

QString T(const char* teksti) { return ALVlaskelmaTeksti(QString::fromUtf8(teksti)); }
// Pads to 13 characters and never cuts: "1234,56" gets six blanks in front, while a longer amount
// pushes the line wider and keeps its digits.
QString R13(const QString& s) { return s.rightJustified(13, QLatin1Char(' ')); }

}  // namespace

QStringList KausiveroTekstiRivit(const KausiveroTiedot& t, const QString& viitenumero)
{
    const KausiveroLuvut& l = t.luvut;
    QStringList r;
    auto luku = [&](const char* otsikko, double arvo) { r << T(otsikko) + R13(AlvSumma(arvo)); };
    auto desimaalein = [&](const char* otsikko, double arvo) { r << T(otsikko) + R13(AlvSummaDes(arvo)); };
    auto jakso = [&](const char* otsikko, const QString& arvo) { r << oi(T(otsikko), 30) + QStringLiteral("  ") + arvo; };

    r << QString() << T("LUKEMAT VEROILMOITUKSELLE OMA-ALOITTEISISTA VEROISTA / ARVONLISÄVERON TIEDOT") << QString();
    jakso("Verokausi", t.kausi.numero);
    jakso("Vuosi", t.kausi.vuosi);
    r << QString() << T("Vero kotimaan myynnistä verokannoittain");
    // Without the wider gap chosen by AlvRuotsiksi, 17 characters of rate, 9 of " %:n vero" and 13
    // blanks put the code after 39 characters, the same place as 305 in the fixed captions below.
    const QString vali(AlvRuotsiksi() ? 32 : 13, QLatin1Char(' '));
    // The number serves twice, as the printed code and as the index of the amount in luvut.
    const std::pair<QString, int> kannat[] = {
        {Kohdan301Kanta(), 301}, {Kohdan302Kanta(t.vuosi), 302}, {QStringLiteral("10"), 303}};
    for (const auto& [kanta, koodi] : kannat)
        r << kanta.rightJustified(17) + T(" %:n vero") + vali + QString::number(koodi) + QStringLiteral(" = ") +
                 R13(AlvSumma(l[koodi]));

    const bool v2018 = t.vuosi >= 2018;
    // The two lines have separate conditions: 337 is printed even when no relief is applied for.
    auto huojennusSyy = [&] {
        if (t.huojennus && !t.huojennusSyy.isEmpty())
            r << T("Alarajahuojennuksen hakemisen peruste  336 = ") + t.huojennusSyy;
        if (t.maksuperuste) r << T("Maksuperusteinen ALV                   337 = ") + QStringLiteral("Kyllä");
    };
    luku("Vero tavaraostoista muista EU-maista   305 = ", l[305]);
    luku("Vero palveluostoista muista EU-maista  306 = ", l[306]);
    if (v2018) luku("Vero tavaroiden maahantuonneista       304 = ", l[304]);
    if (t.rakennus) luku("Vero rakentamispalvelun ostoista       318 = ", l[318]);
    luku("Kohdekauden vähennettävä vero          307 = ", l[307]);
    if (t.huojennus) desimaalein("Alarajahuojennuksen määrä              317 = ", l[317]);
    huojennusSyy();
    luku("Maksettava vero / Negatiivinen vero    308 = ", l[308]);
    luku("0-verokannan alainen liikevaihto       309 = ", l[309]);
    // Code 310 has two uses. Up to 2010 it is other turnover, taken from l[310]; from 2018 it is
    // imports, taken from l.TU further down. For 2011 to 2017 no such line is printed.
    if (t.vuosi <= 2010) luku("Muu arvonlisäveroton liikevaihto       310 = ", l[310]);
    luku("Tavaran myynti muihin EU-maihin        311 = ", l[311]);
    luku("Palveluiden myynti muihin EU-maihin    312 = ", l[312]);
    luku("Tavaraostot muista EU-maista           313 = ", l[313]);
    if (v2018) luku("Tavaroiden maahantuonnit EU:n ulkop.   310 = ", l.TU);
    luku("Palveluostot muista EU-maista          314 = ", l[314]);
    if (t.rakennus) {
        luku("Rakentamispalvelun myynti              319 = ", l[319]);
        luku("Rakentamispalvelun ostot               320 = ", l[320]);
    }
    if (PuhelinIlmoitukseen(t))
        r << T("Yhteyshenkilön puhelinnumero           042 = ") + R13(t.maksu.puhelin);
    // The bases of the relief, 315 and 316, come after the main figures and, like 317, go through
    // AlvSummaDes instead of AlvSumma.
    if (t.huojennus) {
        r << QString();
        desimaalein("Alarajahuoj. oikeuttava liikevaihto    315 = ", l[315]);
        desimaalein("Alarajahuojennukseen oikeuttava vero   316 = ", l[316]);
    }
    huojennusSyy();
    if (!t.korjausSyy.isEmpty()) r << QString() << T("KORJAUKSEN SYY:  ") + t.korjausSyy;
    r << QString() << QString(77, QLatin1Char('_')) << QString() << T("TIEDOT ARVONLISÄVERON MAKSAMISTA VARTEN") << QString();

    auto maksu = [&](const char* otsikko, const QString& arvo) { r << va(T(otsikko), 30) + arvo; };
    maksu("Saajan pankkiyhteys: ", t.maksu.pankkiyhteys);
    maksu("Saajan IBAN: ", t.maksu.iban);
    maksu("Saajan BIC: ", t.maksu.bic);
    maksu("Saajan nimi: ", t.maksu.saaja);
    maksu("Viitenumero: ", viitenumero);
    maksu("Eräpäivä: ", t.erapaiva);
    // Only an amount below zero gets the extra text after it; a sum of exactly 0 stands alone.
    maksu("Summa: ", AlvSummaDes(l[308]) + (l[308] < 0 ? QStringLiteral("   ") + AlvNegTeksti() : QString()));
    return r;
}

void ALVlaskelmaLevylle2010(const QString& tositenumero, const QString& polku)
{
    Suojaa(3803, QString(), QStringLiteral("ALVlaskelmaLevylle2010"), [&] {
        Kirjanpitoistunto* istunto = AvoinIstunto();
        // Closed books are an error, raised inside Suojaa, while a missing period below ends the
        // run quietly with no file written.
        if (!istunto) throw Virhe(virhe::ObjektiPuuttuu, QStringLiteral("Kirjanpito ei ole auki."));
        const auto kausi = AjonKausi();
        if (!kausi) return;
        const QString kansio = YritysKansioPolku();
        const KausiveroTiedot t = LaskeKausiveroTiedot(istunto->db(), *kausi, KaytettavatKausiveroValinnat(), kansio);
        // Shown before the file is written, so the user has seen the warnings by the time the
        // report opens.
        for (const QString& v : t.varoitukset) MsgBox(v, vbOKOnly);

        QStringList rivit = AlvOtsikkoRivit(tositenumero, AlvValitutPaivakirjat({AjonPaivakirjaNimet()}));
        if (KausiveroAjo().tyyppi == QLatin1Char('K')) rivit << AlvTositeRivit();
        // The reference number is worked out from the same t as the printed figures, so both
        // describe one calculation.
        rivit << KausiveroTekstiRivit(t, KausiveronViitenumero(t, kansio));
        KirjoitaRivit(polku, rivit);
        // Has to follow the write, since the program opened here reads the finished file from
        // disk.
        fe_AvaaOletusohjelmalla(polku);
    });
}
