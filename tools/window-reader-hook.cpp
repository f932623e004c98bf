// The part of the window reader that runs inside the program it looks at: Windows loads this library there for the
// reader's message hook. Wine answers WM_GETICON only from within the window's own process, as a window's icons are
// that process's objects, so the icons are read, measured and compared here and the report is sent back.
#define WIN32_LEAN_AND_MEAN
#include <string>
#include <vector>
#include <windows.h>

namespace
{
// The icon's pixels, drawn on black in a 32-bit bitmap of its size
std::vector<DWORD> pixelsOf(HICON icon, int size)
{
    BITMAPINFO info{};
    info.bmiHeader.biSize     = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth    = size;
    info.bmiHeader.biHeight   = -size;
    info.bmiHeader.biPlanes   = 1;
    info.bmiHeader.biBitCount = 32;
    void*              bits   = nullptr;
    HDC                memory = CreateCompatibleDC(nullptr);
    HBITMAP            bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ            before = SelectObject(memory, bitmap);
    std::vector<DWORD> pixels;
    if (bits && DrawIconEx(memory, 0, 0, icon, size, size, 0, nullptr, DI_NORMAL))
    {
        GdiFlush();
        const auto* first = static_cast<const DWORD*>(bits);
        pixels.assign(first, first + static_cast<std::ptrdiff_t>(size) * size);
    }
    SelectObject(memory, before);
    DeleteObject(bitmap);
    DeleteDC(memory);
    return pixels;
}

int widthOf(HICON icon)
{
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info))
        return 0;
    BITMAP bitmap{};
    GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return bitmap.bmWidth;
}

// "big icon: 32x32, the program's own" and the like, for both icons; true when both are the program's icon 1
bool report(HWND window, std::string& text)
{
    bool own = true;
    for (const WPARAM which : {ICON_BIG, ICON_SMALL})
    {
        const auto icon = reinterpret_cast<HICON>(SendMessageW(window, WM_GETICON, which, 0));
        const int  size = widthOf(icon);
        text += which == ICON_BIG ? "big icon: " : "small icon: ";
        if (size == 0)
        {
            text += "none\n";
            own = false;
            continue;
        }
        const auto program =
            static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, size, size, 0));
        const std::vector<DWORD> expected = program ? pixelsOf(program, size) : std::vector<DWORD>();
        const bool               same     = !expected.empty() && pixelsOf(icon, size) == expected;
        text += std::to_string(size) + "x" + std::to_string(size) + (same ? ", the program's own\n" : ", another\n");
        own = own && same;
        if (program)
            DestroyIcon(program);
    }
    return own;
}
} // namespace

// The reader posts its question to the window, with its own window to answer to; the program never sees it
extern "C" __declspec(dllexport) LRESULT CALLBACK koviWindowReaderHook(int code, WPARAM removed, LPARAM data)
{
    auto*      message  = reinterpret_cast<MSG*>(data);
    const UINT question = RegisterWindowMessageW(L"KoviWindowReaderIcon");
    if (code == HC_ACTION && removed == PM_REMOVE && message->message == question)
    {
        std::string    text;
        COPYDATASTRUCT answer{};
        answer.dwData = report(message->hwnd, text) ? 1 : 0;
        answer.cbData = static_cast<DWORD>(text.size());
        answer.lpData = text.data();
        SendMessageW(reinterpret_cast<HWND>(message->wParam),
                     WM_COPYDATA,
                     reinterpret_cast<WPARAM>(message->hwnd),
                     reinterpret_cast<LPARAM>(&answer));
        message->message = WM_NULL;
    }
    return CallNextHookEx(nullptr, code, removed, data);
}
