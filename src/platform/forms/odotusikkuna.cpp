#include "platform/forms/odotusikkuna.h"

#include "platform/forms/tilapaneelit.h"

#include <QCoreApplication>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

Odotusikkuna::Odotusikkuna(const QString& otsikko, const QString& teksti, const QString& yksikko, bool keskeytettava,
                           QWidget* parent)
    : Lomake(parent), cmdKeskeyta(nullptr), teksti_(teksti), yksikko_(yksikko)
{
    setObjectName(QStringLiteral("Odotusikkuna"));
    setWindowTitle(otsikko);
    setWindowModality(Qt::ApplicationModal);
    lblEdistys = new QLabel(teksti + QStringLiteral("..."), this);
    lblEdistys->setObjectName(QStringLiteral("lblEdistys"));
    lblEdistys->setMinimumWidth(lblEdistys->fontMetrics().horizontalAdvance(teksti + QStringLiteral(": 0 000 000 / 0 000 000 ") + yksikko));
    auto* v = new QVBoxLayout(this);
    v->addWidget(lblEdistys);
    if (keskeytettava) {
        cmdKeskeyta = new QPushButton(QStringLiteral("&Keskeytä"), this);
        cmdKeskeyta->setObjectName(QStringLiteral("cmdKeskeyta"));
        connect(cmdKeskeyta, &QPushButton::clicked, this, &Odotusikkuna::cmdKeskeyta_Click);
        v->addWidget(cmdKeskeyta, 0, Qt::AlignHCenter);
    }
    alusta_.start();
}

QString Odotusikkuna::Teksti() const
{
    QString t = teksti_ + QStringLiteral(": ") + Ryhmiteltyna(tehty_);
    if (kaikki_ >= 0) t += QStringLiteral(" / ") + Ryhmiteltyna(kaikki_);
    if (!yksikko_.isEmpty()) t += QLatin1Char(' ') + yksikko_;
    return t;
}

bool Odotusikkuna::Askel(qint64 tehty, qint64 kaikki)
{
    tehty_ = tehty;
    kaikki_ = kaikki;
    if (alusta_.elapsed() < viive_) return !pysaytetty_;
    if (isVisible() && piirretty_.isValid() && piirretty_.elapsed() < kValiMs) return !pysaytetty_;
    lblEdistys->setText(Teksti());
    if (!isVisible()) Show(vbModeless);
    // The window is modal, so the user's input reaches only its button.
    QCoreApplication::processEvents();
    piirretty_.restart();
    return !pysaytetty_;
}

Edistys Odotusikkuna::Seuraa()
{
    return [this](qint64 tehty, qint64 kaikki) { return Askel(tehty, kaikki); };
}

void Odotusikkuna::cmdKeskeyta_Click()
{
    if (!cmdKeskeyta) return;
    pysaytetty_ = true;
    cmdKeskeyta->setEnabled(false);
}

void Odotusikkuna::reject() { cmdKeskeyta_Click(); }
