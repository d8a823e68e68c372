/*
 * Draws sales and gross profit as paired bars or as two lines, depending on how many points there
 * are. sales_chart_view sets up the chart and picks a filler; the filler copies the points into
 * series, adds the bottom axis and leaves the money axis to add_money_axis. Series and axes must
 * join the chart before they are attached to each other. The widget keeps no link to `data` after
 * the call.
 */
#include "ui/reports/sales_chart_view.h"

#include <QDate>
#include <algorithm>
#include <QDateTime>
#include <QtCharts/QBarCategoryAxis>
#include <QtCharts/QBarSeries>
#include <QtCharts/QBarSet>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QDateTimeAxis>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "ui/widgets/fonts.h"
#include "ui/widgets/palette.h"

namespace duvarin::ui {

namespace {

// The most days drawn as bars; one day more and the chart turns to lines.
constexpr int kMostBars = 31;

// Text in another form gives an invalid date, so this suits daily points and not hourly ones.
QDate day_of(const std::string& at) {
    return QDate::fromString(QString::fromStdString(at), "yyyy-MM-dd");
}

// From 0 (or the lowest loss) to the highest figure; a range of only zeros still gets a
// scale, which the axis cannot make of an empty range.
void add_money_axis(QChart* chart, const SalesChart& data,
                    std::initializer_list<QAbstractSeries*> series) {
    // Starting from 0 and 1 keeps zero on the scale: sales of 500 with a gross of -200 give -200
    // to 500, and all zeros give 0 to 1.
    double lo = 0, hi = 1;
    for (const ChartPoint& p : data.points) {
        lo = std::min({lo, p.sales, p.gross});
        hi = std::max({hi, p.sales, p.gross});
    }
    auto* y = new QValueAxis(chart);
    y->setLabelFormat("%.0f");
    y->setLabelsFont(ui_font(8));
    chart->addAxis(y, Qt::AlignLeft);
    for (QAbstractSeries* s : series) s->attachAxis(y);
    y->setRange(lo, hi);
    // Moves the limits to round figures, so it must follow setRange; the axis may end a little
    // beyond lo and hi.
    y->applyNiceNumbers();
}

void fill_bars(QChart* chart, const SalesChart& data) {
    auto* sales = new QBarSet("Sales");
    auto* gross = new QBarSet("Gross profit");
    sales->setColor(QColor(TEAL));
    gross->setColor(QColor(GREEN));
    QStringList labels;
    for (const ChartPoint& p : data.points) {
        *sales << p.sales;
        *gross << p.gross;
        // Hours keep their text, and 2024-03-07 becomes 7/3. The category axis skips a label it
        // already holds, so a repeated one would shift the names against the bars.
        labels << (data.hourly ? QString::fromStdString(p.at)
                               : day_of(p.at).toString("d/M"));
    }
    auto* series = new QBarSeries(chart);
    series->append(sales);
    series->append(gross);
    // The chart now owns the series, and the series owns both bar sets.
    chart->addSeries(series);
    auto* x = new QBarCategoryAxis(chart);
    x->append(labels);
    x->setLabelsFont(ui_font(8));
    chart->addAxis(x, Qt::AlignBottom);
    series->attachAxis(x);
    add_money_axis(chart, data, {series});
}

void fill_lines(QChart* chart, const SalesChart& data) {
    auto* sales = new QLineSeries(chart);
    auto* gross = new QLineSeries(chart);
    sales->setName("Sales");
    gross->setName("Gross profit");
    sales->setColor(QColor(TEAL));
    gross->setColor(QColor(GREEN));
    for (const ChartPoint& p : data.points) {
        // Noon puts the point in the middle of its day and clear of midnight, which some time
        // zones skip when the clocks change. The axis counts in milliseconds.
        const qreal x = QDateTime(day_of(p.at), QTime(12, 0)).toMSecsSinceEpoch();
        sales->append(x, p.sales);
        gross->append(x, p.gross);
    }
    chart->addSeries(sales);
    chart->addSeries(gross);
    auto* x = new QDateTimeAxis(chart);
    // A year of 365 points still shows day and month; beyond 400 points the labels need the year
    // and drop the day.
    x->setFormat(data.points.size() > 400 ? "MMM yyyy" : "d MMM");
    x->setLabelsFont(ui_font(8));
    // Seven ticks cut the range into six equal parts, so they need not fall on a point.
    x->setTickCount(7);
    chart->addAxis(x, Qt::AlignBottom);
    sales->attachAxis(x);
    gross->attachAxis(x);
    add_money_axis(chart, data, {sales, gross});
}

}  // namespace

QWidget* sales_chart_view(QWidget* parent, const SalesChart& data) {
    auto* chart = new QChart;
    chart->setMargins(QMargins(4, 4, 4, 4));
    chart->setBackgroundRoundness(0);
    chart->legend()->setAlignment(Qt::AlignTop);
    chart->legend()->setFont(ui_font(9));
    chart->setTitle(data.hourly ? "Sales and gross profit by hour"
                                : "Sales and gross profit by day");
    chart->setTitleFont(ui_font(10, true));
    // Hours are drawn as bars whatever their number. For days, 31 points give bars and 32 give
    // lines.
    if (data.hourly || data.points.size() <= kMostBars)
        fill_bars(chart, data);
    else
        fill_lines(chart, data);
    // The view takes over the chart, so deleting the view frees everything drawn in it.
    auto* view = new QChartView(chart, parent);
    view->setObjectName("salesChart");
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(220);
    return view;
}

}  // namespace duvarin::ui
