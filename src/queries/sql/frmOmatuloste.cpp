/*
 * Builds the entry form of a column report and turns what was typed into four parallel lists for
 * the printer. Each of the ten rows describes one column, and the width total is recounted
 * whenever a width changes. The accepting buttons close the form alike and differ in the result
 * string they leave. The caller loads saved settings after construction and reads the result and
 * the lists once the form has closed.
 */
#include "queries/sql/frmOmatuloste.h"

#include "common/kaannos.h"
#include "common/kaksdes.h"
#include "common/lomakeapu.h"
#include "common/luvut.h"
#include "platform/forms/kontrollit.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The position of a text here selects its code in OmatulosteKoodi, so both lists must be changed
// together and in the same order.
const QStringList& OmatulosteTasaukset()
{
    static const QStringList t = {QStringLiteral("vasemmalle tasaus"),         QStringLiteral("oikealle tasaus"),
                                  QStringLiteral("päivämäärämuoto"),           QStringLiteral("1 desim., ei yhteenlaskua"),
                                  QStringLiteral("2 desim., ei yhteenlaskua"), QStringLiteral("kokonaisluku, yhteenlasku"),
                                  QStringLiteral("1 desim., yhteenlasku"),     QStringLiteral("2 desim., yhteenlasku"),
                                  QStringLiteral("yhteenlasku")};
    return t;
}

// Index 7, "2 desim., yhteenlasku", gives "0.00". A text outside the list, such as that of a row
// with no alignment chosen, gives an empty code.
QString OmatulosteKoodi(const QString& tasaus)
{
    static const QStringList koodit = {QStringLiteral("v"), QStringLiteral("o"),   QStringLiteral("p"),
                                       QStringLiteral("y"), QStringLiteral("r"),   QStringLiteral("0"),
                                       QStringLiteral("0.0"), QStringLiteral("0.00"), QStringLiteral(".")};
    const int i = OmatulosteTasaukset().indexOf(tasaus);
    return i >= 0 ? koodit[i] : QString();
}

// Widths 3, 0 and 2 give 3.1 + 2.1 = 5.2; the last column gets its gap too.
double OmatulosteLeveysYhteensa(const QStringList& leveydet)
{
    double s = 0;
    for (const QString& l : leveydet) {
        const double x = fe_yleisval(l);
        if (x > 0) s += x + 0.1;
    }
    return s;
}

frmOmatuloste::frmOmatuloste(const QStringList& kentat, double kirjoittimenLeveys, QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmOmatuloste"));
    setWindowTitle(QStringLiteral("Omatulosteen määrittely"));
    auto* a = new QVBoxLayout(this);
    auto* yla = new QGridLayout;
    const auto rivi = [&](int r, const char* nimi, const char* otsikko) {
        auto* l = new QLabel(QString::fromUtf8(otsikko), this);
        auto* e = LuoKontrolli<QLineEdit>(this, QString::fromLatin1(nimi));
        yla->addWidget(l, r, 0);
        yla->addWidget(e, r, 1);
        return e;
    };
    // The name txtMenuNimi is also the key by which frmSQLtilasto reads the menu text from the
    // saved file.
    txtMenuNimi = rivi(0, "txtMenuNimi", "Tulosteen nimi valikossa");
    txtPaaotsikko = rivi(1, "txtPaaotsikko", "Tulosteen pääotsikko");
    txtOtsikko2 = rivi(2, "txtOtsikko2", "otsikko 2");
    txtOtsikko3 = rivi(3, "txtOtsikko3", "otsikko 3");
    txtFonttikoko = rivi(4, "txtFonttikoko", "Fonttikoko");
    a->addLayout(yla);
    auto* g = new QGridLayout;
    for (const auto& [k, t] : {std::pair{0, "Kenttä"}, {1, "Otsikko"}, {2, "Leveys cm"}, {3, "Tab.ohje"}})
        g->addWidget(new QLabel(QString::fromUtf8(t), this), 0, k);
    for (int i = 0; i < 10; ++i) {
        lstKentta[size_t(i)] = LuoKontrolli<QComboBox>(this, QStringLiteral("lstKentta"), i);
        txtOtsikko[size_t(i)] = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtOtsikko"), i);
        txtLeveys[size_t(i)] = LuoKontrolli<QLineEdit>(this, QStringLiteral("txtLeveys"), i);
        lstTabOhje[size_t(i)] = LuoKontrolli<QComboBox>(this, QStringLiteral("lstTabOhje"), i);
        g->addWidget(lstKentta[size_t(i)], i + 1, 0);
        g->addWidget(txtOtsikko[size_t(i)], i + 1, 1);
        g->addWidget(txtLeveys[size_t(i)], i + 1, 2);
        g->addWidget(lstTabOhje[size_t(i)], i + 1, 3);
        lstKentta[size_t(i)]->addItem(QString());
        lstKentta[size_t(i)]->addItems(kentat);
        lstTabOhje[size_t(i)]->addItems(OmatulosteTasaukset());
        // Filling an empty combo box selects its first entry; without this reset an untouched row
        // would print with code "v".
        lstTabOhje[size_t(i)]->setCurrentIndex(-1);
        // activated comes from the user's choice, so loading a saved form does not fill headings
        // through it.
        connect(lstKentta[size_t(i)], &QComboBox::activated, this, [this, i] { lstKentta_Click(i); });
        // textChanged also follows text set by code, which keeps the total right after a load. No
        // width may be set before pnlLeveysYhteensa exists, as the slot writes to it unchecked.
        connect(txtLeveys[size_t(i)], &QLineEdit::textChanged, this, &frmOmatuloste::LaskeLeveysYhteensa);
    }
    a->addLayout(g);
    auto* leveys = new QHBoxLayout;
    leveys->addWidget(new QLabel(QStringLiteral("Leveys yhteensä"), this));
    pnlLeveysYhteensa = LuoKontrolli<QLabel>(this, QStringLiteral("pnlLeveysYhteensa"));
    pnlKirjoittimenLeveys = LuoKontrolli<QLabel>(this, QStringLiteral("pnlKirjoittimenLeveys"));
    leveys->addWidget(pnlLeveysYhteensa);
    leveys->addWidget(new QLabel(QStringLiteral("/"), this));
    leveys->addWidget(pnlKirjoittimenLeveys);
    leveys->addStretch();
    a->addLayout(leveys);
    auto* n = new QHBoxLayout;
    n->addStretch();
    cmdOK = RivinNappi(this, n, QStringLiteral("cmdOK"), QStringLiteral("&Tulosta"));
    cmdTestituloste = RivinNappi(this, n, QStringLiteral("cmdTestituloste"), QStringLiteral("T&estituloste"));
    cmdTallenna = RivinNappi(this, n, QStringLiteral("cmdTallenna"), QStringLiteral("T&allenna"));
    cmdPeruuta = RivinNappi(this, n, QStringLiteral("cmdPeruuta"), QStringLiteral("&Peruuta"));
    a->addLayout(n);
    // The result is stored before the form closes. Printing and cancelling can both leave it
    // empty, so the caller must look at gPeruttu first.
    const auto lopeta = [this](const QString& tulos) {
        tulos_ = tulos;
        Hyvaksy();
    };
    connect(cmdOK, &QPushButton::clicked, this, [lopeta] { lopeta(QString()); });
    connect(cmdTestituloste, &QPushButton::clicked, this, [lopeta] { lopeta(QStringLiteral("testituloste")); });
    connect(cmdTallenna, &QPushButton::clicked, this, [lopeta] { lopeta(QStringLiteral("tallenna")); });
    connect(cmdPeruuta, &QPushButton::clicked, this, &Lomake::Peru);
    KielelleFormi(this);
    se_DebugOtsikko(this);
    pnlKirjoittimenLeveys->setText(fe_RahamaaraLuvusta(KaksDes(kirjoittimenLeveys)));
    txtFonttikoko->setText(QStringLiteral("10"));
    LaskeLeveysYhteensa();
}

// A heading already present is kept: choosing "nimi" and then "summa" leaves the heading "nimi".
void frmOmatuloste::lstKentta_Click(int i)
{
    if (txtOtsikko[size_t(i)]->text().isEmpty()) txtOtsikko[size_t(i)]->setText(lstKentta[size_t(i)]->currentText());
}

void frmOmatuloste::LaskeLeveysYhteensa()
{
    QStringList l;
    for (QLineEdit* e : txtLeveys) l << e->text();
    // Twelve significant digits hide the binary remainder of the 0.1 additions, so 5.2 shows as
    // "5,2".
    pnlLeveysYhteensa->setText(QString::number(OmatulosteLeveysYhteensa(l), 'g', 12).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// Unused rows are written as empty entries, so that the same position in all four lists means the
// same column. With just the first field chosen, the field list is "nimi;;;;;;;;;;".
std::array<QString, 4> frmOmatuloste::Listat() const
{
    std::array<QString, 4> t;
    for (int i = 0; i < 10; ++i) {
        t[0] += lstKentta[size_t(i)]->currentText() + QLatin1Char(';');
        t[1] += txtOtsikko[size_t(i)]->text() + QLatin1Char(';');
        t[2] += txtLeveys[size_t(i)]->text() + QLatin1Char(';');
        t[3] += OmatulosteKoodi(lstTabOhje[size_t(i)]->currentText()) + QLatin1Char(';');
    }
    return t;
}
