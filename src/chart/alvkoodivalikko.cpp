/*
 * Builds the tree of VAT-code picks into a given menu. One helper object holds the variant and the
 * callback and lays out the purchase and sales branches from small building blocks; each item ends
 * up in the same step, which gives it a name, a code and a click handler. A click hands the item's
 * code to the callback. The handlers point back to the helper, so it lives on the heap until the
 * menu is destroyed. The variant changes captions, the presence of the import branch and the item
 * names in it, but not the codes.
 */
#include "chart/alvkoodivalikko.h"

#include <QAction>
#include <QMenu>

namespace {
// Must stay at its address while the menu lives, because the handlers made in `kohta` capture
// `this`; a stack object would leave them dangling once the build returns.
struct Rakentaja {
    AlvValikonMuoto muoto;
    // Has to hold a callable: an empty std::function throws std::bad_function_call at the click.
    std::function<void(const QString&)> valittu;

    // addMenu with a caption makes the new menu a child of `ylla`, so the submenus go with the
    // root and nothing here deletes them by hand.
    QMenu* alivalikko(QMenu* ylla, const QString& nimi, const QString& otsikko)
    {
        QMenu* m = ylla->addMenu(otsikko);
        m->setObjectName(nimi);
        return m;
    }
    // The code is kept twice: as the action's data, readable from the item, and by value in the
    // handler. Changing the data later does not change what a click passes on.
    void kohta(QMenu* m, const QString& nimi, const QString& otsikko, const QString& koodi)
    {
        QAction* a = m->addAction(otsikko);
        a->setObjectName(nimi);
        a->setData(koodi);
        QObject::connect(a, &QAction::triggered, [this, koodi] { valittu(koodi); });
    }
    // The rate items of a group: 25,5 / 24 / 13,5 / 14 / 10. Each rate in
    // force stands beside the one it replaced, which earlier periods keep.
    void kannat(QMenu* m, const QString& nimi, const QString& etuliite, const QString& eka = QStringLiteral("kanta 25,5"))
    {
        kohta(m, nimi + QStringLiteral("255"), eka, etuliite + QStringLiteral("255"));
        // The name suffix is not the rate for three of the five items: 24, 14 and 10 are named 23,
        // 13 and 9. With the name menuALVostoBrutto and the prefix AOB this item is
        // menuALVostoBrutto23 and writes AOB24, so neither can be derived from the other.
        kohta(m, nimi + QStringLiteral("23"), QStringLiteral("kanta 24"), etuliite + QStringLiteral("24"));
        kohta(m, nimi + QStringLiteral("135"), QStringLiteral("kanta 13,5"), etuliite + QStringLiteral("135"));
        kohta(m, nimi + QStringLiteral("13"), QStringLiteral("kanta 14"), etuliite + QStringLiteral("14"));
        kohta(m, nimi + QStringLiteral("9"), QStringLiteral("kanta 10"), etuliite + QStringLiteral("10"));
    }
    // One EU purchase branch: two rate submenus, deductible and not, then four items without a
    // rate. `tav` and `eiVah` serve both as the submenu names and as the start of their items'
    // names. `nelja` and `koodit` are read by position beside the captions in the body, so both
    // need four entries in the order VAT-free, manual, receivable, debt.
    void eu(QMenu* osto, const QString& ryhma, const QString& otsikko, const QString& tav, const QString& eiVah,
            const QString& tavKoodi, const QString& eiVahKoodi, const QStringList& nelja, const QStringList& koodit)
    {
        QMenu* m = alivalikko(osto, ryhma, otsikko);
        kannat(alivalikko(m, tav, QStringLiteral("Tavallinen")), tav, tavKoodi);
        kannat(alivalikko(m, eiVah, QStringLiteral("Vähennyskelvoton")), eiVah, eiVahKoodi);
        const QStringList otsikot = {QStringLiteral("Veroton"), QStringLiteral("Käsikirjaus"),
                                     QStringLiteral("ALV-saaminen"), QStringLiteral("ALV-velka")};
        for (int i = 0; i < 4; ++i) kohta(m, nelja[i], otsikot[i], koodit[i]);
    }

    // The import branch as the model chart editor names its items.
    void tuontiMallissa(QMenu* m)
    {
        const QString e = QStringLiteral("mnuALVTavaratEUulkop");
        for (const auto& [ryhma, otsikko, koodi] :
             {std::tuple{QStringLiteral("VahKelp"), QStringLiteral("Tavallinen"), QStringLiteral("TUV")},
              std::tuple{QStringLiteral("VahKelvoton"), QStringLiteral("Vähennyskelvoton"), QStringLiteral("TUS")}}) {
            QMenu* r = alivalikko(m, e + ryhma, otsikko);
            // Name and code share one suffix here, unlike in `kannat`: VahKelp with 24 gives
            // mnuALVTavaratEUulkopVahKelp24 and the code TUV24.
            for (const auto& [kanta, teksti] : {std::pair{QStringLiteral("255"), QStringLiteral("Kanta 25,5")},
                                                std::pair{QStringLiteral("24"), QStringLiteral("Kanta 24")},
                                                std::pair{QStringLiteral("135"), QStringLiteral("Kanta 13,5")},
                                                std::pair{QStringLiteral("14"), QStringLiteral("Kanta 14")},
                                                std::pair{QStringLiteral("10"), QStringLiteral("Kanta 10")}})
                kohta(r, e + ryhma + kanta, teksti, koodi + kanta);
        }
        kohta(m, e + QStringLiteral("Veroton"), QStringLiteral("Veroton"), QStringLiteral("TUE"));
        kohta(m, e + QStringLiteral("Kasi"), QStringLiteral("Käsikirjaus"), QStringLiteral("TUM"));
        kohta(m, e + QStringLiteral("Saaminen"), QStringLiteral("ALV-Saaminen"), QStringLiteral("TV"));
        kohta(m, e + QStringLiteral("Velka"), QStringLiteral("ALV-velka"), QStringLiteral("TS"));
    }

    // The order of the calls below is the order the user sees. Nothing clears the menu first, so a
    // second run on the same menu would append a second tree.
    void rakenna(QMenu* juuri)
    {
        juuri->setObjectName(QStringLiteral("menuALVkoodit"));
        juuri->setTitle(QStringLiteral("&ALV-koodit"));
        QMenu* osto = alivalikko(juuri, QStringLiteral("menuALVosto"), QStringLiteral("Osto"));
        kannat(alivalikko(osto, QStringLiteral("menuALVostoBrutto"), QStringLiteral("Bruttokirjaus")),
               QStringLiteral("menuALVostoBrutto"), QStringLiteral("AOB"));
        // The last argument changes the caption of the 25,5 item alone; its name and its code
        // AON255 stay the same in all variants.
        kannat(alivalikko(osto, QStringLiteral("menuALVostoNetto"), QStringLiteral("Nettokirjaus")),
               QStringLiteral("menuALVostoNetto"), QStringLiteral("AON"),
               muoto == AlvValikonMuoto::VaihdaTilinNimi ? QStringLiteral("Kanta 25,5") : QStringLiteral("kanta 25,5"));
        // A two-letter prefix, so the items write OA255, OA24 and so on. The code check cuts OA
        // and MA after two letters and the other prefixes after three.
        kannat(alivalikko(osto, QStringLiteral("menuALVostoSaaminen"), QStringLiteral("ALV-saaminen")),
               QStringLiteral("menuALVostoSaaminen"), QStringLiteral("OA"));
        // The two lists at the end pair up by position: menuALVostoYhteisoVeroton writes YHE,
        // menuALVostoYhteisoManuaali YHM, menuALVyhteisoSaaminen YV and menuALVyhteisoVelka YS.
        eu(osto, QStringLiteral("menuALVostoYhteiso"), QStringLiteral("Tavaraostot muista EU-maista"),
           QStringLiteral("menuALVostoYhteisoTavallinen"), QStringLiteral("menuALVostoYhteisoEiVahennys"),
           QStringLiteral("YHV"), QStringLiteral("YHS"),
           {QStringLiteral("menuALVostoYhteisoVeroton"), QStringLiteral("menuALVostoYhteisoManuaali"),
            QStringLiteral("menuALVyhteisoSaaminen"), QStringLiteral("menuALVyhteisoVelka")},
           {QStringLiteral("YHE"), QStringLiteral("YHM"), QStringLiteral("YV"), QStringLiteral("YS")});
        // The same shape as for goods, with P in place of Y: PHV255 stands where the goods branch
        // has YHV255.
        eu(osto, QStringLiteral("menuALVpalvYhteiso"), QStringLiteral("Palveluostot muista EU-maista"),
           QStringLiteral("menuALVpalvYhteisoTavallinen"), QStringLiteral("menuALVpalvYhteisoEiVahennys"),
           QStringLiteral("PHV"), QStringLiteral("PHS"),
           {QStringLiteral("menuALVpalvYhteisoVeroton"), QStringLiteral("menuALVpalvYhteisoManuaali"),
            QStringLiteral("menuALVpalvyhteisoSaaminen"), QStringLiteral("menuALVpalvyhteisoVelka")},
           {QStringLiteral("PHE"), QStringLiteral("PHM"), QStringLiteral("PV"), QStringLiteral("PS")});
        if (muoto != AlvValikonMuoto::Tilikartta) {
            // Imports from outside the EU; the item names carry the rates themselves.
            QMenu* m = alivalikko(osto, QStringLiteral("menuALVostoTuonti"),
                                  QStringLiteral("Tavaroiden maahantuonnit EU:n ulkopuolelta"));
            // Both arms offer the same codes, TUV and TUS with five rates and then TUE, TUM, TV
            // and TS, under different item names. A code or rate changed in one arm has to be
            // changed in the other too.
            if (muoto == AlvValikonMuoto::Mallikartta) {
                tuontiMallissa(m);
            } else {
            for (const auto& [ryhma, otsikko, koodi] :
                 {std::tuple{QStringLiteral("menuALVostoTuontiTavallinen"), QStringLiteral("Tavallinen"), QStringLiteral("TUV")},
                  std::tuple{QStringLiteral("menuALVostoTuontiEiVahennys"), QStringLiteral("Vähennyskelvoton"),
                             QStringLiteral("TUS")}}) {
                QMenu* r = alivalikko(m, ryhma, otsikko);
                // Written out instead of calling `kannat`, whose names would end in 23, 13 and 9.
                // Here they end in the rate itself, as in menuALVostoTuontiTavallinen24 for TUV24.
                kohta(r, ryhma + QStringLiteral("255"), QStringLiteral("kanta 25,5"), koodi + QStringLiteral("255"));
                kohta(r, ryhma + QStringLiteral("24"), QStringLiteral("kanta 24"), koodi + QStringLiteral("24"));
                kohta(r, ryhma + QStringLiteral("135"), QStringLiteral("kanta 13,5"), koodi + QStringLiteral("135"));
                kohta(r, ryhma + QStringLiteral("14"), QStringLiteral("kanta 14"), koodi + QStringLiteral("14"));
                kohta(r, ryhma + QStringLiteral("10"), QStringLiteral("kanta 10"), koodi + QStringLiteral("10"));
            }
            kohta(m, QStringLiteral("menuALVostoTuontiVeroton"), QStringLiteral("Veroton"), QStringLiteral("TUE"));
            kohta(m, QStringLiteral("menuALVostoTuontiManuaali"), QStringLiteral("Käsikirjaus"), QStringLiteral("TUM"));
            kohta(m, QStringLiteral("menuALVtuontiSaaminen"), QStringLiteral("ALV-saaminen"), QStringLiteral("TV"));
            kohta(m, QStringLiteral("menuALVtuontiVelka"), QStringLiteral("ALV-velka"), QStringLiteral("TS"));
            }
        }
        // A flat list, since two rates are offered here instead of five. The names follow
        // `kannat`: menuALVrakTav23 writes RHV24.
        QMenu* rak = alivalikko(osto, QStringLiteral("menuALVrak"), QStringLiteral("Rakentamispalvelu"));
        kohta(rak, QStringLiteral("menuALVrakTav255"),
              muoto == AlvValikonMuoto::LisaaTili ? QStringLiteral("kanta 25,5") : QStringLiteral("Tavallinen kanta 25,5"),
              QStringLiteral("RHV255"));
        kohta(rak, QStringLiteral("menuALVrakTav23"), QStringLiteral("Tavallinen kanta 24"), QStringLiteral("RHV24"));
        kohta(rak, QStringLiteral("menuALVrakEiVah255"), QStringLiteral("Vähennyskelvoton kanta 25,5"), QStringLiteral("RHS255"));
        kohta(rak, QStringLiteral("menuALVrakEiVah23"), QStringLiteral("Vähennyskelvoton kanta 24"), QStringLiteral("RHS24"));
        kohta(rak, QStringLiteral("menuRakALVveroton"), QStringLiteral("Veroton"), QStringLiteral("RHE"));
        kohta(rak, QStringLiteral("menuALVrakManu"), QStringLiteral("Käsikirjaus"), QStringLiteral("RHM"));
        kohta(rak, QStringLiteral("menuALVrakSaaminen"), QStringLiteral("ALV-saaminen"), QStringLiteral("RV"));
        kohta(rak, QStringLiteral("menuALVrakVelka"), QStringLiteral("ALV-velka"), QStringLiteral("RS"));

        QMenu* myynti = alivalikko(juuri, QStringLiteral("menuALVmyynti"), QStringLiteral("Myynti"));
        kannat(alivalikko(myynti, QStringLiteral("menuALVmyyntiBrutto"), QStringLiteral("Bruttokirjaus")),
               QStringLiteral("menuALVmyyntiBrutto"), QStringLiteral("AMB"));
        kannat(alivalikko(myynti, QStringLiteral("menuALVmyyntiNetto"), QStringLiteral("Nettokirjaus")),
               QStringLiteral("menuALVmyyntiNetto"), QStringLiteral("AMN"));
        // The variant alters just the decimal mark in the first caption; the code is MA255 either
        // way.
        kannat(alivalikko(myynti, QStringLiteral("menuALVmyyntiVelka"), QStringLiteral("ALV-velka")),
               QStringLiteral("menuALVmyyntiVelka"), QStringLiteral("MA"),
               muoto == AlvValikonMuoto::Tilikartta ? QStringLiteral("kanta 25.5") : QStringLiteral("kanta 25,5"));
        // Zero-rated sales are "NO" in every window: "VM" (other VAT-free
        // sales) would not be reported as zero-rated on the VAT return.
        kohta(myynti, QStringLiteral("menuALVmyyntiVeroton"), QStringLiteral("0-verokannan alainen"), QStringLiteral("NO"));
        // This item and the three after it write whole codes from the fixed set, so the code check
        // passes them whatever rates the period holds.
        kohta(myynti, QStringLiteral("menuALVmyyntiYhteiso"), QStringLiteral("Tavaramyynti muihin EU-maihin"), QStringLiteral("YM"));
        kohta(myynti, QStringLiteral("menuEUpalvMyynti"), QStringLiteral("Palvelumyynti muihin EU-maihin"), QStringLiteral("PM"));
        kohta(myynti, QStringLiteral("menuALVrakMyy"), QStringLiteral("Rakentamispalvelu"), QStringLiteral("RM"));
        kohta(myynti, QStringLiteral("menuALVmyyntiUlkomaille"), QStringLiteral("Ulkomaille"), QStringLiteral("MU"));
        // Hangs from the root beside purchases and sales. AV is a fixed code without a rate,
        // unlike the MA codes of the sales branch.
        kohta(juuri, QStringLiteral("menuALVvelka"), QStringLiteral("ALV-velka"), QStringLiteral("AV"));
    }
};
}  // namespace

void RakennaALVkoodiValikko(QMenu* valikko, AlvValikonMuoto muoto, std::function<void(const QString&)> valittu)
{
    // The helper is no QObject and cannot be a child of the menu, so the `destroyed` handler below
    // is what frees it.
    auto* r = new Rakentaja{muoto, std::move(valittu)};
    r->rakenna(valikko);
    // Tied to the destruction of the menu, not to its closing, so the items keep working each time
    // the menu is shown again.
    QObject::connect(valikko, &QObject::destroyed, [r] { delete r; });
}
