#include "documents/frmOdotaHtml.h"

#include "platform/forms/tilapaneelit.h"

#include <QLabel>
#include <QVBoxLayout>

frmOdotaHtml::frmOdotaHtml(QWidget* parent) : Lomake(parent)
{
    setObjectName(QStringLiteral("frmOdotaHtml"));
    setWindowTitle(QString());
    Label1 = new QLabel(QStringLiteral("Laadin html-muotoista tilikausitulostetta. Odota..."), this);
    Label1->setObjectName(QStringLiteral("Label1"));
    lblNumero = new QLabel(QStringLiteral("1"), this);
    lblNumero->setObjectName(QStringLiteral("lblNumero"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(Label1);
    v->addWidget(lblNumero);
    piirretty_.start();
}

void frmOdotaHtml::Askel()
{
    ++maara_;
    if (piirretty_.elapsed() < 100) return;
    lblNumero->setText(QString::number(maara_));
    DoEvents();
    piirretty_.restart();
}
