// Statement text copied from an online bank, read into journal rows.
#include "imports/csv/verkkotiliote.h"

#include <gtest/gtest.h>

using namespace verkkotiliote;

namespace {

// "nro pvm debet/kredit summa selite1|selite2|laskunro" of every row.
QStringList Kuvaus(const Lukutulos& t)
{
    // Flattens a read result into plain lines, so one list comparison covers the numbers, dates,
    // accounts, amounts and texts of a whole batch, and a failed read compares as a one-element
    // list.
    QStringList l;
    // The error alternative is tested first, because std::get below throws when the result holds a
    // TuontiVirhe.
    if (const auto* v = std::get_if<TuontiVirhe>(&t)) return {QStringLiteral("virhe rivi %1").arg(v->rivi)};
    for (const TuontiRivi& tr : std::get<Tuontiera>(t).rivit) {
        const PvkRivi& r = tr.rivi;
        // The many-argument arg fills the places in one pass, so a percent sign inside a statement
        // text is not taken for another place. The date is shown as stored: 5.2.2026 and
        // 05.02.2026 compare unequal.
        l << QStringLiteral("%1 %2 %3/%4 %5 %6|%7|%8")
                 .arg(r[kTositenumero].toString(), r[kPaivamaara].toString(), r[kDebet].toString(),
                      r[kKredit].toString(), QString::number(r[kSumma].toDouble(), 'f', 2), r[kSelite1].toString(),
                      r[kSelite2].toString(), r[kLaskunnumero].toString());
    }
    return l;
}

Asetukset Perus()
{
    Asetukset a;
    // FI21 1234 5600 0007 85 and 123456-785 must both arrive here as the same 14 digits: the first
    // without its country part, the second with zeros filled in after 123456. An unknown number
    // gives the mark "?pt?".
    a.etsiPankkiTili = [](const QString& kone) {
        return kone == QLatin1String("12345600000785") ? QStringLiteral("1910") : QStringLiteral("?pt?");
    };
    // Outer blanks and capitals are deliberate: this rule still has to match "Sähkölasku".
    a.selitteet[0] = QStringLiteral(" SÄHKÖ ");
    a.tilit[0] = QStringLiteral("4000");
    a.selitteet[1] = QStringLiteral("asiakas");
    a.tilit[1] = QStringLiteral("3000");
    a.selitteet[2] = QStringLiteral("oy");  // matches too, but later
    a.tilit[2] = QStringLiteral("9999");
    return a;
}

// An Aktia line (offset 23) or a Handelsbanken line (offset 21).
QString Tapahtuma(int o, const char* ppkk, const char* teksti, const char* summa, char merkki)
{
    // The date starts at zero-based column o: o - 1 fill characters and one blank come before it.
    // The text is padded to 40 and the amount right-aligned to 11, so the sign is the last
    // character. A text over 40 characters would not be cut but would push the amount to the
    // right.
    return QString(o - 1, QLatin1Char('X')) + QLatin1Char(' ') + QString::fromLatin1(ppkk) + QLatin1Char(' ') +
           QString::fromUtf8(teksti).leftJustified(40) + QString::fromLatin1(summa).rightJustified(11) +
           QLatin1Char(' ') + QLatin1Char(merkki);
}

}  // namespace

TEST(Verkkotiliote, Tunnistimet)
{
    EXPECT_TRUE(fe_tapriviOp(QStringLiteral("01.02.26 x")));
    EXPECT_TRUE(fe_tapriviOp(QStringLiteral("1.2.26   x")));
    // A four-digit year after a two-digit day and month is refused here, while the reader test
    // below takes 5.2.2026 as a row.
    EXPECT_FALSE(fe_tapriviOp(QStringLiteral("01.02.2026x")));
    EXPECT_FALSE(fe_tapriviOp(QStringLiteral("0102.26  x")));
    // A date with nothing after it is no transaction row.
    EXPECT_FALSE(fe_tapriviOp(QStringLiteral("01.02.26")));
    EXPECT_TRUE(fe_tapriviAktia(Tapahtuma(23, "0102", "x", "1,00", '+')));
    // The columns alone tell the two banks apart: the same row with its date two columns earlier
    // is not Aktia's.
    EXPECT_FALSE(fe_tapriviAktia(Tapahtuma(21, "0102", "x", "1,00", '+')));
    EXPECT_TRUE(fe_tapriviHandels(Tapahtuma(21, "0102", "x", "1,00", '-')));
    // The row must end in a plus or a minus.
    EXPECT_FALSE(fe_tapriviHandels(Tapahtuma(21, "0102", "x", "1,00", '*')));
    EXPECT_TRUE(fe_taprivi(QStringLiteral("0102 maksu 1,00 -")));
    EXPECT_FALSE(fe_taprivi(QStringLiteral("01a2 maksu 1,00 -")));
}

TEST(Verkkotiliote, TekstinKasittelyJaSaannot)
{
    Asetukset a = Perus();
    // The words of the table are restored before a lone "?" becomes "Ä".
    a.kirjaimet = Kirjaimet::EiMuunneta;
    EXPECT_EQ(KasitteleTeksti(QStringLiteral("S?HK?LASKU ?"), a), QStringLiteral("SÄHKÖLASKU Ä"));
    a.kirjaimet = Kirjaimet::Erisnimi;
    // A capital also follows a hyphen, and the Ö comes from the word table, since a lone "?" would
    // have become "Ä".
    EXPECT_EQ(KasitteleTeksti(QStringLiteral("KIINTEIST? OY-AB"), a), QStringLiteral("Kiinteistö Oy-Ab"));
    a.kirjaimet = Kirjaimet::Pieniksi;
    EXPECT_EQ(KasitteleTeksti(QStringLiteral("TY?"), a), QStringLiteral("työ"));
    a.kirjaimet = Kirjaimet::Isoiksi;
    // Lower-case "ty?" is not found among the table words, so its "?" counts as a lone one and
    // gives "Ä". Had the case been changed first, "TY?" would have become "TYÖ".
    EXPECT_EQ(KasitteleTeksti(QStringLiteral("ty?"), a), QStringLiteral("TYÄ"));  // replacing first, case after
    EXPECT_EQ(Vastatili(QStringLiteral("Asiakas Oy"), a), "3000");  // lower index wins
    // Four question marks stand for a counter account that no rule gave.
    EXPECT_EQ(Vastatili(QStringLiteral("Muu"), a), "????");

    // The last digit of 1234561 is the check digit. The last three characters are counted without
    // it, from 123456, which gives 456. Two characters from place 2, counted from one, give 23.
    struct {
        Laskunumero tapa;
        const char* odotettu;
    } tapaukset[] = {{Laskunumero::EiMitaan, ""},
                     {Laskunumero::KokoViite, "1234561"},
                     {Laskunumero::IlmanTarkistetta, "123456"},
                     {Laskunumero::ViitteenLopusta, "456"},
                     {Laskunumero::ViitteenMerkista, "23"}};
    a.viitteenLopustaMerkkia = 3;
    a.viitteenAlusta = 2;
    a.viitteenAlustaMerkkia = 2;
    for (const auto& t : tapaukset) {
        a.laskunumero = t.tapa;
        EXPECT_EQ(LaskunumeroViitteesta(QStringLiteral("1234561"), a), QString::fromLatin1(t.odotettu));
    }
    a.laskunumero = Laskunumero::ViitteenLopusta;
    // Nine is more than the seven characters there are, and the whole reference then comes back
    // with its check digit.
    a.viitteenLopustaMerkkia = 9;
    EXPECT_EQ(LaskunumeroViitteesta(QStringLiteral("1234561"), a), "1234561");  // shorter than N: whole
}

TEST(Verkkotiliote, OpSelainTiliote)
{
    // A transaction may take two lines: the first has the date and amount, the second a date and
    // the text. The 5.2.2026 line holds both by itself, and its text ends at the double blank. The
    // last line has no amount and makes no row.
    const QString teksti = QStringLiteral(
        "Tiliote\r\n"
        "Tilinumero FI21 1234 5600 0007 85\r\n"
        "\r\n"
        "01.02.26    100,00  x\r\n"
        "02.02.26 ASIAKAS OY MYYNTI\r\n"
        "03.02.26    -45,60\r\n"
        "04.02.26 S?HK?LASKU\r\n"
        "5.2.2026      -1,00 KORTTIOSTO  K-MARKET\n"
        "06.02.26 KPL 3\n");
    Asetukset a = Perus();
    EXPECT_EQ(Kuvaus(LueOp(teksti, a, 15)),
              QStringList({"15 01.02.2026 1910/3000 100.00 Asiakas Oy Myynti||",
                           "16 03.02.2026 4000/1910 45.60 Sähkölasku||",
                           "17 5.2.2026 ???\?/1910 1.00 Korttiosto||"}));
    // Source lines count from one and include the empty third line, and a two-line transaction is
    // named by its first line.
    EXPECT_EQ(std::get<Tuontiera>(LueOp(teksti, a, 15)).rivit[1].lahdeRivi, 6);
    // The date is now taken from the second line of the pair, 02.02.2026 instead of 01.02.2026.
    a.arvopaiva = true;
    EXPECT_EQ(Kuvaus(LueOp(teksti, a, 1)).front().section(QLatin1Char(' '), 1, 1), "02.02.2026");

    // An account not in the table, and no account line at all.
    QString vieras = teksti;
    vieras.replace(QStringLiteral("FI21 1234 5600 0007 85"), QStringLiteral("FI37 1590 3000 0007 76"));
    a = Perus();
    EXPECT_TRUE(Kuvaus(LueOp(vieras, a, 1)).front().contains(QStringLiteral("?pt?/3000"))) << Kuvaus(LueOp(vieras, a, 1)).front().toStdString();
    QString ilman = teksti;
    // With no account line the bank side stays empty, which differs from the "?pt?" of an account
    // that was read but not known.
    ilman.remove(QStringLiteral("Tilinumero FI21 1234 5600 0007 85\r\n"));
    EXPECT_TRUE(Kuvaus(LueOp(ilman, a, 1)).front().contains(QStringLiteral(" /3000")));
    // A fixed account needs no account line.
    a.tunnistaen = false;
    a.kiinteaTili = QStringLiteral("1920");
    EXPECT_TRUE(Kuvaus(LueOp(ilman, a, 1)).front().contains(QStringLiteral(" 1920/3000")));
    // An amount too large to read names its line.
    EXPECT_EQ(Kuvaus(LueOp(QStringLiteral("\n01.02.26 1e999\nx\n"), a, 1)), QStringList({"virhe rivi 2"}));
}

TEST(Verkkotiliote, OpCsv)
{
    // Each row tries one case: leading zeros in the reference and quotes in the message, a message
    // with only the payer's reference, a zero amount, a message after another label, and a message
    // that starts with a payee label.
    const QString teksti = QStringLiteral(
        "Kirjauspäivä;Arvopäivä;Määrä EUROA;Laji;Selitys;Saaja/Maksaja;Tili;Viite;Viesti;Arkistointitunnus\n"
        "1.2.2026;1.2.2026;250,00;106;TILISIIRTO;ASIAKAS OY;FI1;00000000000012345;Viesti: Lasku \"77\";A1\n"
        "2.2.2026;2.2.2026;-80,00;106;TILISIIRTO;S?HK? OY;FI2;;SEPA-MAKSU Maksajan viite: 9;A2\n"
        "3.2.2026;3.2.2026;0,00;106;PALVELUMAKSU;PANKKI;;;;A3\n"
        "4.2.2026;4.2.2026;10,00;106;TILISIIRTO;MUU;;55;SEPA-PIKA Viesti: kiitos;A4\n"
        "5.2.2026;5.2.2026;-5,00;106;TILISIIRTO;MUU;;1234561;Viesti: SAAJA/MOTTAG./BEN: x;A5\n");
    Asetukset a = Perus();
    // This text has no line naming the own account, so the bank side comes from the settings.
    a.opCsvTili = QStringLiteral("1910");
    a.laskunumero = Laskunumero::KokoViite;
    a.tositelaji = QStringLiteral("P");
    // Zero is booked like an outgoing payment, with the bank in credit. The last row's message is
    // dropped and its reference takes the second text, while the invoice number stays empty on
    // this outgoing row.
    EXPECT_EQ(Kuvaus(LueOpCsv(teksti, a, 1)),
              QStringList({"1 1.2.2026 1910/3000 250.00 Asiakas Oy|Lasku 77|12345",
                           "2 2.2.2026 9999/1910 80.00 Sähkö Oy||",  // the rules read the line as pasted
                           "3 3.2.2026 ???\?/1910 0.00 Pankki||", "4 4.2.2026 1910/???? 10.00 Muu|kiitos|55",
                           "5 5.2.2026 ???\?/1910 5.00 Muu|1234561|"}));
    EXPECT_EQ(std::get<Tuontiera>(LueOpCsv(teksti, a, 1)).rivit[0].rivi[kTositelaji].toString(), "P");
    // The first text now comes from the Selitys column instead of the sixth one, Saaja/Maksaja.
    a.opCsvSarake6 = false;
    EXPECT_TRUE(Kuvaus(LueOpCsv(teksti, a, 1)).front().contains(QStringLiteral("Tilisiirto|")));
    // TAB-separated text reads as ","; CR LF line ends.
    QString crlf = teksti;
    crlf.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    EXPECT_EQ(Kuvaus(LueOpCsv(crlf, a, 1)).size(), 5);
}

TEST(Verkkotiliote, AktiaJaHandelsbanken)
{
    // Rows of both banks are mixed in one text, so the layout has to be recognised row by row. The
    // indented lines belong to the transaction above them.
    const QString teksti = QStringLiteral("Tiliote\n   123456-785  \n") + Tapahtuma(23, "0102", "ASIAKAS OY", "1 250,00", '+') +
                           QStringLiteral("\n      Y  LASKU 12\n      VIITE   = 1234561\n      XX EI ENAA\n") +
                           Tapahtuma(21, "0503", "S?HK?", "45,60", '-') +
                           QStringLiteral("\n      ARK.TUNN=ABC\n") + Tapahtuma(23, "1012", "PANO", "5,00", '+') +
                           QStringLiteral("\n      Z  VIESTI\n");
    Asetukset a = Perus();
    // The rows carry only day and month, so the year comes from the settings: 0503 becomes
    // 5.3.2025.
    a.vuosi = QStringLiteral("2025");
    a.laskunumero = Laskunumero::IlmanTarkistetta;
    // A reference line wins over a message line for the second text. The rules read the raw
    // "S?HK?" here, so the second row gets no counter account although its shown text is restored.
    EXPECT_EQ(Kuvaus(LueAktiaHandels(teksti, a, 1)),
              QStringList({"1 1.2.2025 1910/3000 1250.00 Asiakas Oy|1234561|123456",
                           "2 5.3.2025 ???\?/1910 45.60 Sähkö||",  // ARK.TUNN= is no message
                           "3 10.12.2025 1910/???? 5.00 Pano|Z  VIESTI|"}));
    // The account line is still in the text, but the account given in the settings now takes its
    // place.
    a.tunnistaen = false;
    a.kiinteaTili = QStringLiteral("1920");
    EXPECT_TRUE(Kuvaus(LueAktiaHandels(teksti, a, 1)).front().contains(QStringLiteral(" 1920/3000")));
}
