#include "desktop/ToolkitSettings.h"

#include <QByteArray>
#include <QtGlobal>

namespace ostravel::desktop {

void prepareToolkit()
{
    // A frame repaints a few small controls in place, the tick counter every
    // frame. With shared-memory images Qt's X backend waits for the server
    // before painting over a region it has just sent, a round trip and two
    // context switches a frame; sending the few kilobytes over the socket
    // costs less and leaves the frame free to paint at once.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", QByteArray("1"));
}

}  // namespace ostravel::desktop
