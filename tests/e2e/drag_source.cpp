// A program that offers files to drag, as a file manager does: a small
// window; a press of the left button in it starts a drag of the files named
// on the command line, as text/uri-list. It stays to hand the files over
// when the target asks, until it is ended.
#include <QApplication>
#include <QDrag>
#include <QMimeData>
#include <QMouseEvent>
#include <QUrl>
#include <QWidget>

namespace {

class DragSource final : public QWidget {
public:
    explicit DragSource(QList<QUrl> files) : m_files(std::move(files))
    {
        setWindowTitle(QStringLiteral("drag source"));
        resize(120, 80);
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        auto *drag = new QDrag(this);
        auto *data = new QMimeData;
        data->setUrls(m_files);
        drag->setMimeData(data);
        drag->exec(Qt::CopyAction);
    }

private:
    QList<QUrl> m_files;
};

} // namespace

int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    QList<QUrl> files;
    for (const QString &path : QCoreApplication::arguments().mid(1))
        files.append(QUrl::fromLocalFile(path));
    DragSource source(files);
    source.move(0, 0);
    source.show();
    return application.exec();
}
