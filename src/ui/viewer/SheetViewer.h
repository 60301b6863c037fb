#pragma once

#include "ui/widgets/ProgramWindows.h"

#include <QImage>
#include <QString>

class QMenu;
class QMouseEvent;
class QScrollArea;

namespace wallcalc {

class PictureBox;

// A zoomable viewer for one report page. The picture is drawn as large as fits its image
// control, aspect ratio kept and centred; the control itself grows and shrinks in steps of
// 100 pixels up to the sheet's own size and scrolls when it is larger than the window.
class TView : public ProgramWindow
{
    Q_OBJECT
public:
    explicit TView(QWidget *owner);

    // The largest image: the sheet at its full size.
    static constexpr int kFullWidth = 2100;
    static constexpr int kFullHeight = 2970;
    static constexpr int kZoomStep = 100;

    QScrollArea *ScrollBox1 = nullptr;
    PictureBox *Image1 = nullptr;
    QMenu *PopupMenu1 = nullptr;

    // The menu's commands: zoom in, zoom out, fit to the window, close (hides).
    void N1Click();
    void N2Click();
    void N3Click();
    void N5Click();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void Image1MouseUp(const QMouseEvent &event);
    void FormResize();
    void setImageSize(int width, int height);
};

// Shows a picture in a viewer: the caption, its own copy of the picture fitted to the window,
// the maximum size at which the whole picture shows at full size, then the window is shown
// (or brought to the front when it is open already).
void OpenViewer(TView &viewer, const QString &caption, const QImage &picture);

} // namespace wallcalc
