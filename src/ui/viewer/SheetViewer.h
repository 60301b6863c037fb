#pragma once

#include "ui/widgets/ProgramWindows.h"

#include <QImage>
#include <QString>

class QMenu;
class QMouseEvent;
class QScrollArea;

namespace wallcalc
{

class PictureBox;

// A zoomable viewer for one report page. The picture is drawn as large as fits its image
// control, aspect ratio kept and centred; the control itself grows and shrinks in steps of
// 100 pixels up to the sheet's own size and scrolls when it is larger than the window.
//
// The image control grows up to the sheet's own size (kSheetWidth x kSheetHeight).
class SheetViewer : public ProgramWindow
{
    Q_OBJECT
public:
    explicit SheetViewer(QWidget *owner);

    static constexpr int kZoomStep = 100;

    QScrollArea *scrollBox() const { return m_scrollBox; }
    // The image control: the picture shown, fitted and centred in the control's size.
    PictureBox *image() const { return m_image; }
    // The context menu the right mouse button opens.
    QMenu *menu() const { return m_menu; }

    // The menu's commands (closing only hides the window).
    void zoomIn();
    void zoomOut();
    void fitToWindow();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void retranslate() override;

private:
    void imageMouseReleased(const QMouseEvent &event);
    void setImageSize(int width, int height);

    QScrollArea *m_scrollBox = nullptr;
    PictureBox *m_image = nullptr;
    QMenu *m_menu = nullptr;
};

// Shows a picture in a viewer: the caption, its own copy of the picture fitted to the window,
// the maximum size at which the whole picture shows at full size, then the window is shown
// (or brought to the front when it is open already).
void OpenViewer(SheetViewer &viewer, const QString &caption, const QImage &picture);

// The page a viewer shows drawn anew (in another language): caption and picture replaced, the
// zoom, the scroll position and the window left as they are, shown or hidden.
void RedrawViewer(SheetViewer &viewer, const QString &caption, const QImage &picture);

} // namespace wallcalc
