/*
 * Builds the journal window's menu tree as a flat table and answers whether an entry may be used.
 * rakenna appends the rows in display order, each naming its parent by text, then sets the two
 * availability flags from the name lists in KirjaustilanValikot and LukitutValikot. KirjausValikot
 * keeps the finished table for the life of the program, and ValikkoKaytossa combines a row's flags
 * with the window's present state. Some captions come from small settings files under gTyoKansio,
 * so that folder has to be set before the table is first asked for. The remaining functions check
 * the date of the journal's last row and read or write the context menu setting.
 */
#include "entry/kirjausvalikot.h"

#include <QHash>
#include <tuple>

#include "common/asetukset.h"
#include "common/globals.h"
#include "common/kaannos.h"
#include "journal/istunto.h"
#include "platform/db/tietokanta.h"

#include <QDate>
#include <QFileInfo>

namespace {

// The tree is held as rows linked by name: vanhempi repeats the nimi of the parent row and is
// empty for a top menu. Each submenu row is pushed before its children, so a reader can build the
// menus in one pass. Keep that order when adding rows, because nothing here checks that a parent
// exists.
std::vector<KirjausValikko> rakenna()
{
    std::vector<KirjausValikko> t;
    QString vanhempi;
    // Adds a row that opens a menu. Leaving out isa gives an empty vanhempi, which is what makes
    // the row a top-level menu. No toiminto or pikanappain is set, and alivalikko is what lets
    // ValikkoKaytossa accept the row without a handler.
    auto menu = [&](const QString& nimi, const QString& otsikko, const QString& isa = QString()) {
        KirjausValikko v;
        v.nimi = nimi;
        v.otsikko = otsikko;
        v.vanhempi = isa;
        v.alivalikko = true;
        t.push_back(v);
    };
    // Adds a command row. The optional values are positional, so a row that needs toiminto but no
    // shortcut must still pass an empty pikanappain in between. Both S() and {} are used for that
    // below and mean the same.
    auto kohta = [&](const QString& isa, const QString& nimi, const QString& otsikko, const QString& pika = QString(),
                     const QString& toiminto = QString(), const QString& arg = QString()) {
        KirjausValikko v;
        v.nimi = nimi;
        v.otsikko = otsikko;
        v.vanhempi = isa;
        v.pikanappain = pika;
        v.toiminto = toiminto;
        v.argumentti = arg;
        t.push_back(v);
    };
    // A separator is an ordinary row with the name "-" and no caption. That name repeats through
    // the table, so a search by nimi can't single out one separator, and "-" must stay out of the
    // two flag lists.
    auto erotin = [&](const QString& isa) { kohta(isa, QStringLiteral("-"), QString()); };
    using S = QString;

    // Tiedosto
    S m = S("menuTiedosto");
    // m holds the name of the top menu being filled and is reassigned at the start of each
    // section. Rows that pass m land directly under that menu, so moving a row across a section
    // border also changes its parent.
    menu(m, S("&Tiedosto"));
    // Rows that stop at the caption, like this one, have an empty toiminto. Their nimi is then the
    // one thing that identifies the command, so renaming such a row means changing whatever acts
    // on the name too.
    kohta(m, S("menuTiedostoUusiPaivakirja"), S("&Uusi päiväkirja..."));
    kohta(m, S("menuTiedostoAvaaPaivakirja"), S("&Avaa päiväkirja..."));
    kohta(m, S("menuTiedostoNimea"), S("Vaihda päiväkirjan &nimi..."));
    erotin(m);
    // toiminto is plain text, naming a click routine, a form or another routine depending on the
    // row. The compiler can't check it, so a misspelt name builds without complaint.
    kohta(m, S("menuTiedostoYhdista"), S("&Yhdistä päiväkirja..."), S(), S("menuTiedostoYhdista_Click"));
    kohta(m, S("menuTiedostoYhdistaDOS"), S("Yhdistä &DOS-päiväkirja..."), S(), S("menuTiedostoYhdistaDOS_Click"));
    kohta(m, S("menuTiedostoMuunPvk"), S("Y&hdistä muu päiväkirja..."), S(), S("menuTiedostoMuunPvk_Click"));
    kohta(m, S("mnuTiedostoYhdistaCSVpaivakirja"), S("Yhdistä &CSV-päiväkirja..."), S(), S("mnuTiedostoYhdistaCSVpaivakirja_Click"));
    kohta(m, S("mnuYhdistaNordnet"), S("Yhd&istä Nordnet CSV-tapahtumat ja laskelmat..."), S(), S("mnuYhdistaNordnet_Click"));
    kohta(m, S("menuTiedostoDOSmuotoon"), S("&Tallenna DOS-päiväkirjaksi..."), S(), S("menuTiedostoDOSmuotoon_Click"));
    menu(S("menuTiedostoSaldoista"), S("Päiväkirja &saldoista"), m);
    kohta(S("menuTiedostoSaldoista"), S("menuTiedostoSaldotWin"), S("&Toisesta tilikaudesta..."), S(), S("menuTiedostoSaldotWin_Click"));
    kohta(S("menuTiedostoSaldoista"), S("menuTiedostoSaldotDOS"), S("&DOS-saldoista..."), S(), S("menuTiedostoSaldotDOS_Click"));
    // Uses the same toiminto as menuTiedostoSaldotWin and passes no argument, so nimi is what
    // tells the two apart. It sits directly under the file menu, outside menuTiedostoSaldoista,
    // and therefore needs its own entry in LukitutValikot.
    kohta(m, S("mnuKonserniYhdistely"), S("Konserniyhdistely"), S(), S("menuTiedostoSaldotWin_Click"));
    erotin(m);
    kohta(m, S("mnuTITOTOKP"), S("Liitä &konekielinen tiliote (TITO)..."), S(), S("mnuTITOTOKP_Click"));
    kohta(m, S("mnuLiitaKTL"), S("Liitä viitesuoritukset (KTL)..."), S(), S("mnuLiitaKTL_Click"));
    kohta(m, S("mnuLiitaVerkkotiliote"), S("Liitä verkkotiliote nettiselaimesta..."), S(), S("NaytaVerkkotiliote"));
    kohta(m, S("menuTiedostoBudjetti"), S("Jaa kuukausi&budjetiksi..."), S(), S("formBudjetti"));
    menu(S("mnuKustannuspaikka"), S("Kustannuspaikka&erittely"), m);
    kohta(S("mnuKustannuspaikka"), S("menuTiedostoKustannus"), S("&Erittele omiksi tilikausiksi..."), S(), S("menuTiedostoKustannus_Click"));
    kohta(S("mnuKustannuspaikka"), S("mnuKustpvertailu"), S("&Tulosta taseet ja tuloslaskelmat..."), S(),
          S("KustpNopea"));
    kohta(S("mnuKustannuspaikka"), S("mnuKustpPerusta"), S("&Perusta kustannuspaikkoja..."), S(), S("frmKustpPerustaminen"));
    kohta(S("mnuKustannuspaikka"), S("mnuKustpPakko"), S("&Määritä perustamispakko..."), S(), S("frmKustpPakko"));
    // The two ledger rows share formReskontra, and argumentti picks the side: "myynti" here,
    // "osto" on the next row. The texts are values for the receiver, not captions, so they must
    // not be translated or reworded alone.
    kohta(m, S("menuTiedostoMyyntireskontra"), S("Päivitä myynti&reskontra..."), S(), S("formReskontra"), S("myynti"));
    kohta(m, S("menuTiedostoOstoreskontra"), S("Päivitä &ostoreskontra..."), S(), S("formReskontra"), S("osto"));
    kohta(m, S("menuTiedostoMuistiotosite"), S("&Muistiotosite"));
    erotin(m);
    kohta(m, S("menuTiedostoLopeta"), S("&Lopeta"), S(), S("Lopeta"));

    // Muokkaa
    m = S("menuMuokkaa");
    menu(m, S("&Muokkaa"));
    kohta(m, S("menuMuokkaaSiirry"), S("Siirry &tositteeseen..."));
    kohta(m, S("mnuTosKuva"), S("Näytä tositteen kuva"));
    menu(S("menuEtsimiset"), S("&Etsi"), m);
    // Each element gives name, caption and toiminto in that order. The first one spells out
    // std::tuple, which fixes the element type for the list; the others are bare braces converted
    // to it. A row put in front of the first must therefore carry the std::tuple itself.
    for (const auto& [n, o, t] :
         {std::tuple{S("menuMuokkaaEtsi"), S("Tästä &päiväkirjasta..."), S("menuMuokkaaEtsi_Click")},
          {S("mnuEtsiKokoTilikaudesta"), S("Koko &tilikaudesta..."), S("mnuEtsiKokoTilikaudesta_Click")},
          {S("mnuEtsiKaikistaTilikausista"), S("&Kaikista tilikausista..."), S("mnuEtsiKaikistaTilikausista_Click")},
          {S("menuEtsiTilinTapahtumat"), S("Tilin t&apahtumat..."), S("menuEtsiTilinTapahtumat_Click")},
          {S("menuMuokkaaDKerottavat"), S("&DK-erottavat"), S("EtsiDKerottavat")},
          {S("menuMuokkaaDKerottavatKokoTilikaudesta"), S("DK-erottavat koko t&ilikaudesta"),
           S("EtsiDKerottavatKokoTilikaudesta")},
          {S("mnuKelluvaHaku"), S("&Hae tästä päiväkirjasta (ed./seur.)"), S("frmKelluvaHaku")}})
        kohta(S("menuEtsimiset"), n, o, S(), t);
    kohta(S("menuEtsimiset"), S("mnuRaportoiALV1014"), S("Raportoi Muistioon ALV 10% -> 14% tilit"), S(), S("mnuRaportoiALV1014"),
          S("formKirjaus"));
    erotin(m);
    // This row and mnuLisaaTaakseTositerivi are the two that carry a shortcut. It is stored as
    // text, and the row's lukko flag applies to the same command whichever way it is started,
    // provided the caller asks ValikkoKaytossa first.
    kohta(m, S("menuMuokkaaEteenlisaa"), S("&Lisää eteen tositerivi"), S("Ctrl+Ins"));
    kohta(m, S("mnuLisaaEteenMonta"), S("Lisää eteen &monta tositeriviä..."));
    kohta(m, S("mnuLisaaTaakseTositerivi"), S("Lisää t&aakse tositerivi"), S("Shift+Ins"));
    kohta(m, S("mnuLisaaTaakseMonta"), S("Lisää taakse m&onta tositeriviä..."));
    menu(S("menuNumeroinnit"), S("&Numerointi"), m);
    kohta(S("menuNumeroinnit"), S("menuMuokkaaNumeroi"), S("&Numeroi uudelleen..."));
    kohta(S("menuNumeroinnit"), S("menuNumeroiYksi"), S("Numeroi &yksi tosite..."));
    kohta(S("menuNumeroinnit"), S("mnuMaaritaTositenumerointi"), S("&Määritä tositenumerointi..."));
    kohta(m, S("mnuMuutaTietoa"), S("Muuta tietoa ..."), S(), S("mnuMuutaTietoa_Click"));
    kohta(m, S("menuJarjesta"), S("&Järjestä päiväkirja..."));
    menu(S("mnuKopioiLeikeP"), S("Kopioi leikep&öydälle"), m);
    kohta(S("mnuKopioiLeikeP"), S("mnuLeikeP"), S("yksi &rivi tai valitut rivit"));
    kohta(S("mnuKopioiLeikeP"), S("menuMuokkaaClipille"), S("&koko päiväkirja"));
    kohta(m, S("menuMuokkaaClipilta"), S("Liitä leikepöyd&ältä"));
    menu(S("menuPoista"), S("&Poista"), m);
    // These rows get a name and a caption but no toiminto, so they are recognised by nimi. Several
    // are also named one by one in LukitutValikot although their parent menuPoista is there,
    // because a parent's flag is not passed down to its children.
    for (const auto& [n, o] : {std::pair{S("menuMuokkaaTyhjennaSolu"), S("&Solu tyhjäksi")},
                               {S("menuMuokkaaPoistaRivi"), S("&Tositerivi")},
                               {S("menuMuokkaaPoistaTosite"), S("&Koko tosite")},
                               {S("mnuPoistaLoputTositteet"), S("&Loput tositteet...")},
                               {S("menuMuokkaaTyhjPvk"), S("T&yhjennä koko päiväkirja...")},
                               {S("mnuMuokkaaPoistaValitut"), S("&Valitut tositerivit...")},
                               {S("menuMuokkaaPoistaVikaPvk"), S("Vii&meinen päiväkirja...")},
                               {S("mnuMuokkaaEnterPois"), S("Enter- ja sarkainmerkit...")}})
        kohta(S("menuPoista"), n, o);
    menu(S("mnuSarakkeet"), S("Sara&kkeet"), m);
    kohta(S("mnuSarakkeet"), S("mnuMaaritaAloitussarake"), S("&Määritä aloitussarake..."), S(),
          S("frmMaaritaEiTasanKursoriSara"));
    kohta(S("mnuSarakkeet"), S("menuMuokkaaNakyviin"), S("&Kaikki sarakkeet näkyviin"));
    kohta(S("mnuSarakkeet"), S("menuMuokkaaAlkuasetelmaan"), S("Sarakkeet &alkuasetelmaan"));
    kohta(m, S("menuMuokkaaLihavointi"), S("L&ihavoi teksti"));
    kohta(m, S("menuLukitse"), S("L&ukitse päiväkirja"));
    kohta(m, S("mnuMuokkaaVaritys"), S("&Väritä joka toinen tosite..."), S(), S("formVaritys"));
    kohta(m, S("menuMuokkaaSaldotTamaKuu"), S("Päivitä tämän kuun &saldot"));
    kohta(m, S("menuMuokkaaSaldotKaikki"), S("Päivitä kaikki sal&dot"));
    kohta(m, S("mnuPyoristaKaksDes"), S("Pyöristä kahteen desimaaliin"));
    kohta(m, S("mnuPaikallisvalikko"), S("Paikallisvalikko..."));
    kohta(m, S("mnuMuokkaaIskusanat"), S("Iskusanat..."), S(), S("frmIskusana"));
    kohta(m, S("mnuTilitarkistus"), S("Tarkista kassa, ep, sotu, alv..."), S(), S("TarkistaTilit"));
    kohta(m, S("mnuPoimiSelite2een"), S("Poimi tositekuvan tiedostonimi Selite&2:een..."));

    // ALV
    m = S("menuALV");
    menu(m, S("&ALV"));
    kohta(m, S("mnuALVnippu"), S("ALV-toimet niputettuna..."), S(), S("frmALVnippu"));
    kohta(m, S("menuALVoikaiseBrutto"), S("Kirjaa &bruttokirjattujen ALV..."));
    kohta(m, S("menuALVoikaiseYhteiso"), S("Kirjaa EU-ostojen, maahantuonnin ja rakentamispalvelun ALV..."));
    kohta(m, S("mnuALValarajahuojennus"), S("ALV-alarajahuojennus..."), S(), S("frmALValarajahuojennus"));
    kohta(m, S("mnuALVlaskelmakirjaus2010"), S("ALV-laskelmakirjaus ..."));
    menu(S("menuALVlaskelma2010paa"), S("Kausiveroilmoitus 2010 alkaen"), m);
    kohta(S("menuALVlaskelma2010paa"), S("menuALVlaskelma2010tasta"),
          S("Tästä päiväkirjasta (verokauden pituus kalenterikuukausi)..."));
    kohta(S("menuALVlaskelma2010paa"), S("menuALVlaskelma2010"),
          S("Valituista päiväkirjoista (mikä verokauden pituus tahansa)..."));
    menu(S("mnuALVtyvi2010"), S("Konekielinen &kausiveroilmoitus 2010 alkaen"), m);
    // Shares its toiminto with mnuTYVIkausiveroValituista below. The argument "tästä
    // päiväkirjasta" marks the run for the open journal, while the other row passes an empty one,
    // so the receiver can tell them apart by that text.
    kohta(S("mnuALVtyvi2010"), S("mnuTYVIkausiveroTasta"), S("Tästä päiväkirjasta (verokauden pituus kalenterikuukausi)..."), S(),
          S("alvKonekielinenKausiveroilmoitus2010"), S("tästä päiväkirjasta"));
    kohta(S("mnuALVtyvi2010"), S("mnuTYVIkausiveroValituista"),
          S("Valituista päiväkirjoista (mikä verokauden pituus tahansa)..."), S(), S("alvKonekielinenKausiveroilmoitus2010"));
    kohta(m, S("mnuNiputaSahkoiset"), S("Niputa sähköiset ilmoitukset..."), S(), S("frmNiputaSahkoiset"));
    kohta(m, S("mnuMaksulappuVerotilille"), S("Maksulappu verotilille..."), S(), S("MaksulappuVerotilillePaivakirjasta"));
    kohta(m, S("mnuVerotili"), S("Verotilin tilanne (testikäytössä)..."), S(), S("frmVerotili"));
    kohta(m, S("mnuALVvuosi"), S("ALV-vuosi-ilmoitus..."), S(), S("formALVvuosi"));
    menu(S("menuALVtarkistus"), S("&Tarkistuslaskelma"), m);
    kohta(S("menuALVtarkistus"), S("menuALVtarkRuutu"), S("&Ruudulle"));
    kohta(S("menuALVtarkistus"), S("menuALVtarkPaperi"), S("&Paperille"));
    // Builds two submenus with the same three targets. Child names are the parent name plus a
    // suffix, for example mnuBruttoTark + Ruutu = mnuBruttoTarkRuutu. The caption is chosen by
    // comparing the name, so a third name added to the list would get the "Nettokirjausten
    // virheet" caption unless the choice is extended.
    for (const S& p : {S("mnuBruttoTark"), S("mnuNettoTark")}) {
        menu(p, p == S("mnuBruttoTark") ? S("Bruttokirjausten tarkistuslista") : S("Nettokirjausten virheet"), m);
        kohta(p, p + S("Ruutu"), S("&Ruudulle"));
        kohta(p, p + S("Paperi"), S("&Paperille"));
        kohta(p, p + S("LeikeTab"), S("&Leikepöydälle (tab)"));
    }
    kohta(m, S("mnuNaytaTunnisteSarake"), S("Näytä Tunniste-sarake pulmien tutkimiseksi..."));
    kohta(m, S("mnuALVnettoMaaritys"), S("&Nettokirjauksen määritys..."), S(), S("formNetto"));
    kohta(m, S("mnuALVEdTilikausi"), S("&Ed. kuun neg. veron määritys..."), S(), S("formALVedtilik"));
    kohta(m, S("mnuALVvelvollinen"), S("ALV-velv&ollisuuden määritys..."), S(), S("formALVvelvollinen"));
    kohta(m, S("menuBruttoOikaisunTeksti"), S("&Määritä bruttokirjattujen ALV-teksti..."), S(), S("formBruttoSelite"));
    kohta(m, S("mnuALVlaskelmanKieli"), S("Määritä ALV-laskelman &kieli..."), S(), S("frmALVlaskelmanKieli"));
    kohta(m, S("mnuALVtositelaji"), S("Määritä ALV-kirjausten tositelaji..."), S(), S("frmALVtositelaji"));

    // Tulosta
    m = S("menuTulosta");
    menu(m, S("T&ulosta"));
    kohta(m, S("menuTulostaAjo"), S("Kuunvaihde&ajo..."), S(), S("formKuunvaihdeajo"));
    // Suffix and caption of the seven output targets, shared by the journal, balance list and
    // general ledger submenus below. The suffix becomes part of nimi, so changing one here renames
    // a command in all three submenus, and the keys of paakirjaToiminnot have to follow.
    const QList<std::pair<S, S>> kohteet7 = {{S("Ruudulle"), S("&Ruudulle")},
                                             {S("Paperille"), S("&Paperille")},
                                             {S("LeikeTasa"), S("&Leikepöydälle (tasaväl.)")},
                                             {S("LeikeTab"), S("L&eikepöydälle (tab)")},
                                             {S("LevylleTasa"), S("Le&vylle (tasaväl.)")},
                                             {S("LevylleTab"), S("Lev&ylle (tab)")},
                                             {S("LevylleErotin"), S("Levylle (er&otin)")}};
    menu(S("menuTulostaPaivakirja"), S("&Päiväkirja"), m);
    for (const auto& [n, o] : kohteet7) kohta(S("menuTulostaPaivakirja"), S("menuTulostaPaivakirja") + n, o);
    kohta(S("menuTulostaPaivakirja"), S("mnuPvkTositevali"), S("&Aseta tositeväli..."));
    kohta(S("menuTulostaPaivakirja"), S("mnuAsetaPvkSarajarjestys"), S("A&seta sarakkeiden järjestys..."));
    menu(S("mnuPvkTilinnimin"), S("Päiväkirja tilinnimin"), m);
    kohta(S("mnuPvkTilinnimin"), S("mnuPvkTilinniminRuudulle"), S("&Ruudulle"));
    kohta(S("mnuPvkTilinnimin"), S("mnuPvkTilinniminPaperille"), S("&Paperille"));
    kohta(S("mnuPvkTilinnimin"), S("mnuPvkTilinniminLeikeTab"), S("&Leikepöydälle (tab)"));
    kohta(m, S("mnuVuodenPvk"), S("Päi&väkirja valituilta kuukausilta..."));
    menu(S("mnuTulostaVuodenPvk"), S("Päiväkirja koko tilikau&delta"), m);
    // Has its own list because the suffixes differ from kohteet7: LevyTasa here against
    // LevylleTasa there, plus two ACL rows. The child names start with menuTulostaVuodenPvk while
    // the parent is mnuTulostaVuodenPvk, so the parent's name can't be used as the prefix.
    for (const auto& [n, o] : {std::pair{S("Ruudulle"), S("&Ruudulle")}, {S("Paperille"), S("&Paperille")},
                               {S("LeikeTasa"), S("&Leikepöydälle (tasaväl.)")}, {S("LeikeTab"), S("L&eikepöydälle (tab)")},
                               {S("LevyTasa"), S("Le&vylle (tasaväl.)")}, {S("LevyTab"), S("Lev&ylle (tab)")},
                               {S("LevyErotin"), S("Levylle (er&otin)")}, {S("LevyErotinACL"), S("A&CL-muotoon levylle ...")},
                               {S("LevyErotinACLdkEriRiville"), S("ACL-muotoon vienneittäin...")}})
        kohta(S("mnuTulostaVuodenPvk"), S("menuTulostaVuodenPvk") + n, o);
    menu(S("menuTulostaSaldoluettelo"), S("Pääkirjan &saldoluettelo"), m);
    // The prefix menuTulostaSaldolu is shorter than the parent name menuTulostaSaldoluettelo.
    // Suffix Ruudulle gives menuTulostaSaldoluRuudulle, so the names can't be derived from the
    // parent here either.
    for (const auto& [n, o] : kohteet7) kohta(S("menuTulostaSaldoluettelo"), S("menuTulostaSaldolu") + n, o);
    menu(S("menuTulostaPaakirja"), S("Pää&kirja"), m);
    // Maps a kohteet7 suffix to the toiminto and argument of the general ledger rows. LevylleTab
    // and LevylleErotin share one routine: the first passes a tab character as the separator, the
    // second an empty argument.
    const QHash<S, std::pair<S, S>> paakirjaToiminnot = {
        {S("Ruudulle"), {S("TulostaPaakirjaRuudulle"), S()}},
        {S("Paperille"), {S("TulostaPaakirjaPaperille"), S()}},
        {S("LeikeTasa"), {S("TulostaPaakirjaLeikeTasa"), S()}},
        {S("LeikeTab"), {S("TulostaPaakirjaLeikeTab"), S()}},
        {S("LevylleTasa"), {S("TulostaPaakirjaLevylle"), S()}},
        {S("LevylleTab"), {S("TulostaPaakirjaLevylleErottimella"), S("\t")}},
        {S("LevylleErotin"), {S("TulostaPaakirjaLevylleErottimella"), S()}}};
    for (const auto& [n, o] : kohteet7) {
        // value() returns a pair of empty strings for an unknown suffix. A target added to
        // kohteet7 but not to the map would thus still appear in the menu, with no toiminto and no
        // warning.
        const auto t = paakirjaToiminnot.value(n);
        kohta(S("menuTulostaPaakirja"), S("menuTulostaPaakirja") + n, o, S(), t.first, t.second);
    }
    kohta(S("menuTulostaPaakirja"), S("mnuPaakirjanAsetukset"), S("&Asetukset..."), {}, S("frmPaakirjanAsetukset"));
    kohta(m, S("mnuTulPkKokoTilik"), S("Pääkirja koko ti&likaudelta..."), {}, S("VuodenPkPaperille"));
    menu(S("mnuAsetuksetTp"), S("Tilinpäät&öksen asetukset"), m);
    kohta(S("mnuAsetuksetTp"), S("mnuTulostaMaaritaNollarivit"), S("&Nollasummaiset otsikot..."), {}, S("formNollarivit"));
    kohta(S("mnuAsetuksetTp"), S("menuSivunumerotTp"), S("&Sivunumerot..."), {}, S("formSivunumerot"));
    kohta(S("mnuAsetuksetTp"), S("menuTpOtsikot"), S("&Otsikoiden muodostus..."), {}, S("formTpSaraOtsikot"));
    kohta(S("mnuAsetuksetTp"), S("mnuTaseEnsin"), S("&Tase ensin..."), {}, S("frmTaseEnsin"));
    menu(S("menuTslTase"), S("&Tase ja tuloslaskelma"), m);
    kohta(S("menuTslTase"), S("menuTslTaseRuutu"), S("&Ruudulle..."), {}, S("TpKuluvaKausiRuutu"));
    kohta(S("menuTslTase"), S("menuTslTasePaperi"), S("&Paperille..."), {}, S("TpKuluvaKausiPaperi"));
    kohta(S("menuTslTase"), S("menuTslTaseLeikeTab"), S("L&eikepöydälle (tab)..."), {}, S("TpKuluvaKausiLeikeTab"));
    kohta(S("menuTslTase"), S("menuTslTaseLevyTasa"), S("Le&vylle (tasaväl.)..."), {}, S("TpKuluvaKausiLevyTasa"));
    kohta(m, S("menuTulostaTpVertailu"), S("Tilinp&äätöstulosteet..."), {}, S("formTpVertailu"));
    menu(S("menuTulostaJohdonRaportti"), S("&Johdon raportti"), m);
    kohta(S("menuTulostaJohdonRaportti"), S("menuTulJohtoPapKaikki"), S("&Paperille..."), {},
          S("menuTulJohtoPapKaikki_Click"));
    kohta(S("menuTulostaJohdonRaportti"), S("menuTulJohtoPapVaintsl"), S("Paperille (&vain tuloslaskelma)..."), {},
          S("menuTulJohtoPapVaintsl_Click"));
    kohta(S("menuTulostaJohdonRaportti"), S("menuTulostaJohdonLeikeTab"), S("&Leikepöydälle (tab)..."), {},
          S("menuTulostaJohdonLeikeTab_Click"));
    kohta(S("menuTulostaJohdonRaportti"), S("mnuJohdonTarkkuus"), S("Määritä &tarkkuus..."), {},
          S("frmJohdonTarkkuus"));
    kohta(m, S("menuProsVert"), S("Prose&nttivertailu..."), {}, S("formProsVert"));
    menu(S("menuTaseErittely"), S("Tase&-erittely"), m);
    kohta(S("menuTaseErittely"), S("menuTaseErittelyMuokattavaksi"), S("Laajana &muuhun ohjelmaan..."), {},
          S("formTaseErittely"));
    kohta(S("menuTaseErittely"), S("menuTaseErPitkaTase"), S("&Pitkä tase ja tuloslaskelma..."), {},
          S("formPitkaTaseTsl"));
    // Opens the same formTapJakso as mnuTulostaTilinTap further down. The argument "tase-erittely"
    // marks this use; the other row passes none.
    kohta(S("menuTaseErittely"), S("menuTaseErTili"), S("&Valittujen tilien kaikki tapahtumat..."), {}, S("formTapJakso"),
          S("tase-erittely"));
    kohta(S("menuTaseErittely"), S("menuTaseErTapahtuma"), S("&Erikseen merkityt tapahtumat..."), {}, S("formTapJakso2"));
    kohta(S("menuTaseErittely"), S("mnuTaseErittelyKalusto"), S("&Lisäys- ja vähennyserittely (kalusto)..."), {},
          S("frmKalusto"));
    // Most of these rows differ just by name and caption, so toiminto is picked by a chain of name
    // comparisons in the call. A name that matches none of them gets an empty toiminto, as
    // menuTositetarrat and mnuVientimuistio do. A new row with a routine needs a branch in the
    // chain as well as a pair in the list.
    for (const auto& [n, o] : {std::pair{S("menuTulostaTasekirja"), S("Tilinpäätös (ent. Tasekirja)...")},
                               {S("mnuTilikausituloste"), S("Tilikausituloste (html)...")},
                               {S("menuPoiminta"), S("Projektit&uloste...")},
                               {S("mnuTulostaTilinTap"), S("Tilin tapa&htumat jaksolta...")},
                               {S("menuTulostaVoitonlasku"), S("V&oitto/tappio ruudulle")},
                               {S("menuTulostaTiliontitosite"), S("T&iliöintitosite...")},
                               {S("mnuTulostaMuistiotosite"), S("Muistiotosite Muistioon")},
                               {S("menuTositetarrat"), S("Tositeta&rrat...")},
                               {S("mnuVientimuistio"), S("Vie&ntimuistio")}})
        kohta(m, n, o, {},
              n == S("mnuTulostaTilinTap")       ? S("formTapJakso")
              : n == S("menuTulostaVoitonlasku") ? S("Voitonlasku")
              : n == S("menuPoiminta")           ? S("formPoiminta")
              : n == S("menuTulostaTasekirja")   ? S("formTasekirja")
              : n == S("mnuTilikausituloste")    ? S("frmTilikausituloste")
                                                 : S());
    menu(S("mnuTulostaSQL"), S("Kyselytilastot (SQL)"), m);
    kohta(S("mnuTulostaSQL"), S("mnuSQLkyselytilasto"), S("Luo kyselyitä..."));
    // A third level: the parent is mnuTulostaSQL, itself a submenu of the print menu, and not m.
    menu(S("mnuSQLvalmiit"), S("Valmiit kyselyt"), S("mnuTulostaSQL"));
    // Adds forty fixed slots whether or not a query has been defined for them. They share one
    // toiminto and differ by argumentti: slot 7 is named mnuSQLkysely(7) and passes "7". The
    // captions are read from disk at this moment and then stay in the table, so SqlKyselynOtsikko
    // has to be called again for a current title.
    for (int n = 1; n <= 40; ++n)
        kohta(S("mnuSQLvalmiit"), S("mnuSQLkysely(%1)").arg(n), SqlKyselynOtsikko(n), S(), S("mnuSQLkysely"),
              QString::number(n));
    erotin(m);
    kohta(m, S("menuTulostaAsetaKirjoitin"), S("As&eta kirjoitin..."), S(), S("NaytaKirjoitinasetukset"), S("formKirjaus"));
    menu(S("menuTulostaFontti"), S("Aseta kirjasint&yyppi"), m);
    kohta(S("menuTulostaFontti"), S("menuTulostaFonttiOtsikko"), S("&Otsikot..."));
    kohta(S("menuTulostaFontti"), S("menuTulostaFonttiNormaali"), S("&Normaaliteksti..."));
    kohta(S("menuTulostaFontti"), S("menuTulostaFonttiPikku"), S("&Pikkuteksti..."));
    kohta(S("menuTulostaFontti"), S("menuTulostaFonttiTsltase"), S("&Tuloslaskelma ja tase..."), {}, S("formTsltaseFontti"));
    kohta(S("menuTulostaFontti"), S("menuFonttiTositerivit"), S("Tosite&rivit..."));
    kohta(S("menuTulostaFontti"), S("mnuFonttiMuita"), S("&Muita..."), {}, S("frmFonttiMuita"));
    menu(S("menuMaarita"), S("&Määritä"), m);
    kohta(S("menuMaarita"), S("mnuRahayksikonTulostus"), S("&Rahayksikön tulostus..."), {}, S("formRahaots"));
    kohta(S("menuMaarita"), S("mnuTulostuspaiva"), S("Tulostus&päivä..."));
    kohta(S("menuMaarita"), S("menuTositerivienSaato"), S("Sarakkeiden etäisyys &tositerivien tulostuksessa..."));
    kohta(S("menuMaarita"), S("mnuMaaritaSivunumero"), S("&Sivunumeron tulostuminen..."), {}, S("frmMaaritaSivunumero"));

    // Työvaihe
    m = S("menuTyovaihe");
    menu(m, S("Työ&vaihe"));
    kohta(m, S("menuTyovaiheOma"),
          S("&Omien tietojen määritys, tilikauden pvm:t, tilinpäätösrunko, yrityksen nimi"));
    kohta(m, S("mnuYrityksenPerustiedot"), S("&Yrityksen perustiedot"));
    erotin(m);
    // The three work phase rows share VaihdaTyovaihe and pass the target phase as a short code.
    // menuTyovaihePvk below has no toiminto, so it is not part of this scheme.
    kohta(m, S("menuTyovaiheTpr"), S("Tilinpäätös&rungon muokkaus"), S(), S("VaihdaTyovaihe"), S("tpr"));
    kohta(m, S("menuTyovaiheTka"), S("&Tilikartan muokkaus"), S(), S("VaihdaTyovaihe"), S("tka"));
    kohta(m, S("menuTyovaiheAva"), S("Tämän kauden tilin&avaus"), S(), S("VaihdaTyovaihe"), S("ava"));
    kohta(m, S("menuTyovaihePvk"), S("&Päiväkirjan kirjaus"));
    erotin(m);
    menu(S("mnuAsetukset"), S("&Asetukset"), m);
    kohta(S("mnuAsetukset"), S("mnuLeikepDesimErTosPvm"), S("Leikepöydän desimaalierotin, tositteen pvm tarkistus ..."));
    kohta(S("mnuAsetukset"), S("mnuAsetuksetTilikausi"), S("&Tilikauden asetukset"));
    menu(S("mnuMaaritaTITO"), S("&Määritä TITO kirjaus"), m);
    kohta(S("mnuMaaritaTITO"), S("mnuTitoPankit"), S("&Pankkitilit ja kp-tilit"), S(), S("mnuTitoPankit_Click"));
    kohta(S("mnuMaaritaTITO"), S("mnuTitoSelite"), S("&Kirjausselitteet ja -ohjeet"), S(), S("mnuTitoSelite_Click"));
    kohta(S("mnuMaaritaTITO"), S("mnuTITOhake"), S("&Hakemisto ja tiedostonimi"), S(), S("mnuTITOhake_Click"));
    // The caption shows the state of the setting when the table was built. After the setting
    // changes, the current text comes from calling TitoDosOtsikko again, not from the table.
    kohta(S("mnuMaaritaTITO"), S("menuTitoDOSmerkit"), TitoDosOtsikko(), S(), S("menuTitoDOSmerkit_Click"));

    // Yritys
    m = S("menuYritys");
    menu(m, S("&Yritys"));
    kohta(m, S("menuYritysVaihdaTilikausi"), S("Vaihda &tilikausi"), S(), S("VaihdaTilikausi"));
    kohta(m, S("menuYritysVaihda"), S("Vaihda &yritys"), S(), S("PalaaYritysluetteloon"));

    // Ikkuna
    m = S("menuIkkuna");
    menu(m, S("&Ikkuna"));
    kohta(m, S("menuIkkunaSuositus1"), S("Vain &päiväkirja"));
    kohta(m, S("menuIkkunaSuositus2"), S("Päiväkirja ja &tilikartat"));
    kohta(m, S("mnuIkkunaSuositus3"), S("...myös saldoseuranta"));
    erotin(m);
    kohta(m, S("menuIkkunaLimittain"), S("&Limittäin"));
    kohta(m, S("menuIkkunaVierekkain"), S("&Vierekkäin"));
    kohta(m, S("menuIkkunaJarjesta"), S("&Järjestä kuvakkeet"));
    erotin(m);
    kohta(m, S("mnuIkkunatTallenna"), S("Tallenna ikkunoiden paikat"));
    kohta(m, S("mnuIkkunatLue"), S("Lue ikkunoiden paikat"));
    kohta(m, S("mnuPalautaTaulukkoNakyviin"), S("Palauta taulukko näkyviin"));
    kohta(m, S("mnuIkkMuistio"), S("Muistiinpanot"), S(), S("frmMuistio"));

    // Suosikit
    m = S("mnuSuosikit");
    menu(m, S("&Suosikit"));
    kohta(m, S("mnuMuokkaaSuosikkeja"), S("Muokkaa suosikkeja"));

    // Ohje
    m = S("menuOhje");
    menu(m, S("&Ohje"));
    kohta(m, S("mnuOhjeValinnat(0)"), S("&Etätuki"), S(), S("Etatuki"), S("1"));
    kohta(m, S("mnuOhjeValinnat(1)"), S("Avaa &ohjekirja"), S(), S("se_AvaaNettipalvelu"), S("3"));
    kohta(m, S("mnuOhjeValinnat(2)"), S("Tukisivut &netissä"), S(), S("se_AvaaNettipalvelu"), S("3"));
    kohta(m, S("mnuOhjeValinnat(3)"), S("&Päivitä ohjelma netistä"), S(), S("se_AvaaNettipalvelu"), S("1"));
    kohta(m, S("mnuOhjeValinnat(4)"), S("Debug Mode"), S(), S("se_VaihdaDebugTila"));
    erotin(m);
    kohta(m, S("menuOhjeTietoja"), S("&Tietoja Tamlor Kirjanpidosta ..."), S(), S("formTietoja"));

    // The flags are set in one pass once the rows exist, which keeps the row calls free of them.
    // Both lists are fetched before the loop because each call builds a new QStringList.
    const QStringList kt = KirjaustilanValikot();
    const QStringList lk = LukitutValikot();
    for (KirjausValikko& v : t) {
        // The match is on the exact, case-sensitive name. A list entry that matches no row has no
        // effect and raises no error, so a row renamed above silently loses its flags unless the
        // lists are changed too.
        v.kirjaustila = kt.contains(v.nimi);
        v.lukko = lk.contains(v.nimi);
    }
    return t;
}

}  // namespace

// The returned reference stays valid until the program ends, and the rows can't be changed through
// it. Flags depend on names alone; the window's present state is given separately to
// ValikkoKaytossa.
const std::vector<KirjausValikko>& KirjausValikot()
{
    // The table is built on the first call and reused after that. If gTyoKansio is still empty at
    // that point, the query rows keep their "määrittämättä" captions for the rest of the run, even
    // if a folder is opened later.
    static const std::vector<KirjausValikko> t = rakenna();
    return t;
}

// Names of the rows that are unavailable while the journal is locked. It mixes whole submenus,
// such as menuPoista and menuALV, with single commands. A command that changes journal rows
// belongs here by its own name too if it can be reached without opening its menu, since
// ValikkoKaytossa does not look at the parent.
QStringList LukitutValikot()
{
    return {"menuTiedostoYhdista",      "menuTiedostoYhdistaDOS",  "menuTiedostoMuunPvk",
            "menuTiedostoSaldoista",    "mnuTiedostoYhdistaCSVpaivakirja", "menuTiedostoNimea",
            "mnuLiitaKTL",              "mnuLiitaVerkkotiliote",   "mnuTITOTOKP",             "menuTiedostoBudjetti",
            "menuMuokkaaEteenlisaa",    "mnuLisaaEteenMonta",      "mnuLisaaTaakseTositerivi",
            "mnuLisaaTaakseMonta",      "menuMuokkaaNumeroi",      "mnuMaaritaTositenumerointi",
            "menuMuokkaaClipilta",      "menuMuokkaaTyhjennaSolu", "menuMuokkaaPoistaRivi",
            "menuMuokkaaPoistaTosite",  "menuMuokkaaTyhjPvk",      "menuMuokkaaPoistaVikaPvk",
            "mnuMuokkaaPoistaValitut",  "mnuPoistaLoputTositteet", "menuJarjesta",
            "menuNumeroiYksi",          "menuALVoikaiseBrutto",    "menuALVoikaiseYhteiso",
            "menuNumeroinnit",          "menuPoista",              "mnuPyoristaKaksDes",
            "mnuPoimiSelite2een",       "menuALV",                 "menuTulostaAjo",
            // Further commands that write the open journal's rows.
            "mnuMuutaTietoa",           "mnuKonserniYhdistely"};
}

// Names of the rows that need the entry mode. menuMuokkaa, menuALV and menuTulosta are top menus
// listed as a whole: their children are not flagged, so asking about such a child alone gives no
// refusal on this ground.
QStringList KirjaustilanValikot()
{
    return {"menuTiedostoYhdista",        "menuTiedostoYhdistaDOS",      "menuTiedostoMuunPvk",
            "mnuTITOTOKP",                "menuTiedostoDOSmuotoon",      "menuTiedostoSaldoista",
            "menuTiedostoBudjetti",       "menuTiedostoKustannus",       "menuTiedostoMuistiotosite",
            "menuTiedostoMyyntireskontra", "menuTiedostoOstoreskontra",  "menuMuokkaa",
            "menuALV",                    "menuTulosta"};
}

// Judges one row without looking at its parent. For menuALV, which has both flags, the answer is
// true just when kirjaustila is on and lukittu is off. For menuTiedostoLopeta, which has neither,
// kasittelija alone decides.
bool ValikkoKaytossa(const KirjausValikko& v, bool kirjaustila, bool lukittu, bool kasittelija)
{
    // The flag only restricts: a row without it passes in either mode.
    if (v.kirjaustila && !kirjaustila) return false;
    if (v.lukko && lukittu) return false;
    // A submenu does nothing itself, so it needs no handler. Any other row is refused when the
    // caller has none for it, which keeps commands without an implementation greyed. Separators
    // are not submenus and fall under the same test.
    return v.alivalikko || kasittelija;
}

// Caption of saved query n. With the title "Myynti" in the file, n = 3 gives " 3 - Myynti"; with
// no folder, no file or an empty title it gives the "määrittämättä" text with the number, so a
// caption is never empty.
QString SqlKyselynOtsikko(int n)
{
    QString otsikko;
    // Without this test an empty folder would leave a bare file name, and the lookup would go to
    // the program's current directory.
    if (!gTyoKansio.isEmpty()) {
        // The folder is joined without a separator, so gTyoKansio must end with one. arg() applies
        // to the file name part alone, so a percent sign in the folder path is left as it is.
        const QString polku = gTyoKansio + QStringLiteral("sqlkysely%1.oma").arg(n);
        if (QFileInfo::exists(polku)) otsikko = fe_LueIni(polku, QString(), QStringLiteral("txtOtsikko"));
    }
    // The title is added after arg() has run. If it were part of the pattern, a user's title
    // containing something like %1 would be altered.
    if (!otsikko.isEmpty()) return QStringLiteral(" %1 - ").arg(n) + otsikko;
    return QStringLiteral("Kysely  %1 (määrittämättä)").arg(n);
}

// Finds the month for the VAT batch from the date on the journal's last row. On success
// vuosiKuukausi is filled and viesti stays unset; on failure it is the other way round. otsikko is
// filled just for the missing date, so a caller showing the message must cope with having no
// title.
AlvNipunTarkistus TarkistaAlvNipunPaivamaara(Kirjanpitoistunto& istunto)
{
    AlvNipunTarkistus t;
    QString pvm;
    // With no journal open the query is skipped and pvm stays empty, so that case ends in the same
    // message as a last row without a date.
    if (istunto.PvkAuki()) {
        // Last means the highest Rivijarjestys, not the latest date. The table name is put into
        // the text because SQL can't bind an identifier as a parameter, and it goes through Lainaa
        // first.
        const QVariant v = istunto.db().Arvo(
            QStringLiteral("SELECT Paivamaara FROM %1 ORDER BY Rivijarjestys DESC LIMIT 1").arg(Lainaa(istunto.PvkTaulu())));
        // A NULL value turns into an empty string and blanks are cut, so NULL, empty and blank
        // dates are handled alike below. Trimming also matters for the parse, which has to match
        // the whole text.
        pvm = v.toString().trimmed();
    }
    if (pvm.isEmpty()) {
        t.viesti = KielelleRuu(QStringLiteral("Päiväkirjan alimmalla rivillä ei ole päivämäärää.")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Lisää kelvollinen päivämäärä tai jos alin rivi on tyhjä rivi, poista se."));
        t.otsikko = QStringLiteral("Tarkista alimman rivin kirjaus");
        return t;
    }
    // The text must be day, month and four-digit year with dots. Parsing also checks the calendar:
    // 31.2.2024 has the right form but is no real day, so it is refused along with text in another
    // form.
    const QDate d = QDate::fromString(pvm, QStringLiteral("d.M.yyyy"));
    if (!d.isValid()) {
        t.viesti = KielelleRuu(QStringLiteral("Päiväkirjan viimeisen rivin päivämäärä ")) + QLatin1Char('\n') +
                   QStringLiteral("   ") + pvm + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("ei ole kelvollista päivämäärämuotoa.")) + QLatin1Char('\n') +
                   KielelleRuu(QStringLiteral("Korjaa se."));
        return t;
    }
    // Year first with a two-digit month, so 5.3.2024 becomes "2024-03" and such values sort in
    // time order as plain text.
    t.vuosiKuukausi = d.toString(QStringLiteral("yyyy-MM"));
    return t;
}

// The conversion counts as on unless the first line of titodos.oma is exactly "poissa", apart from
// blanks around it. An empty gTyoKansio gives an empty line and therefore also the "päällä"
// caption.
QString TitoDosOtsikko()
{
    const QString rivi = gTyoKansio.isEmpty() ? QString() : fe_LueEkaRivi(gTyoKansio + QStringLiteral("titodos.oma"));
    return rivi.trimmed() != QStringLiteral("poissa") ? KielelleRuu(QStringLiteral("DOS-merkkien muunto päällä"))
                                                      : KielelleRuu(QStringLiteral("DOS-merkkien muunto poissa"));
}

// The context menu is on by default: just the word "ei" on the first line turns it off, and an
// empty or unknown text leaves it on. The file lies under gJuurenPolku, so the choice does not
// change with gTyoKansio.
bool PaikallisvalikkoKaytossa()
{
    return fe_LueEkaRivi(gJuurenPolku + QStringLiteral("popup.oma")).trimmed() != QStringLiteral("ei");
}

// Writes the word that PaikallisvalikkoKaytossa reads back. The reader compares with "ei" alone,
// so that spelling must stay the same in both places, while "kyllä" could be any other word.
void TallennaPaikallisvalikko(bool kaytossa)
{
    se_KirjoitaTiedosto(gJuurenPolku + QStringLiteral("popup.oma"), kaytossa ? QStringLiteral("kyllä") : QStringLiteral("ei"));
}
