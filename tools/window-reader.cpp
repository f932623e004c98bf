// What the installer and the game show on Windows, read from their windows as Windows itself sees them, for the
// tests under Wine. Finds the top-level windows with the given title, or with titles that begin with it when it ends
// in *. Texts over more than one line are printed with \n for their line breaks.
//
//   kovi-window-reader icon TITLE         the window's big and small icons (WM_GETICON): their sizes, and whether
//                                         their pixels are those of its program's icon resource 1 in the same size;
//                                         fails without both
//   kovi-window-reader texts TITLE        every control in the windows, one a line: its class, its text and, for a
//                                         check box, whether it is ticked
//   kovi-window-reader click TITLE TEXT   presses the button whose text is TEXT (without its & mark), as a click
//                                         would, and says "pressed 'TEXT'"
//   kovi-window-reader front TITLE TEXT   brings the window that shows TEXT in a control to the front, for a shot
//   kovi-window-reader client TITLE       where the window's inside is on the screen, as X,Y,WIDTH,HEIGHT
//   kovi-window-reader process TITLE      the window's process and the one that started it, as "ID PARENT_ID"
//   kovi-window-reader run COMMAND_LINE   runs a command line as Windows' list of installed programs does (with
//                                         CreateProcess, the line as it is), waits for it and ends with its status
#define WIN32_LEAN_AND_MEAN
#include <cstdio>
#include <string>
#include <vector>
#include <windows.h>
// After windows.h, which it needs
#include <tlhelp32.h>
// For CommandLineToArgvW
#include <shellapi.h>

namespace
{
std::string narrow(const std::wstring& text)
{
    const int   size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, result.data(), size, nullptr, nullptr);
    result.resize(static_cast<std::size_t>(size > 0 ? size - 1 : 0));
    return result;
}

// A window's text, through WM_GETTEXT, which Windows carries across processes (GetWindowText does not)
std::wstring textOf(HWND window)
{
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length))
        return L"";
    std::wstring text(length + 1, L'\0');
    DWORD_PTR    copied = 0;
    SendMessageTimeoutW(
        window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), SMTO_ABORTIFHUNG, 2000, &copied);
    text.resize(copied);
    return text;
}

std::wstring classOf(HWND window)
{
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

struct Search
{
    std::wstring      title;
    std::vector<HWND> found;
};

std::vector<HWND> windowsTitled(const std::wstring& title)
{
    Search search{title, {}};
    EnumWindows(
        [](HWND window, LPARAM data)
        {
            auto&              search = *reinterpret_cast<Search*>(data);
            const std::wstring text   = textOf(window);
            const bool         any    = !search.title.empty() && search.title.back() == L'*';
            if (IsWindowVisible(window) &&
                (any ? text.compare(0, search.title.size() - 1, search.title, 0, search.title.size() - 1) == 0
                     : text == search.title))
                search.found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

std::vector<HWND> controlsOf(HWND window)
{
    std::vector<HWND> controls;
    EnumChildWindows(
        window,
        [](HWND control, LPARAM data)
        {
            reinterpret_cast<std::vector<HWND>*>(data)->push_back(control);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&controls));
    return controls;
}

std::wstring withoutMnemonic(std::wstring text)
{
    for (std::size_t at = text.find(L'&'); at != std::wstring::npos; at = text.find(L'&', at))
        text.erase(at, 1);
    return text;
}

// The answer of the reader's hook from inside the program, which WM_COPYDATA brings to a window of the reader's own
struct Answer
{
    bool        received = false;
    bool        own      = false;
    std::string text;
};

LRESULT CALLBACK receiveAnswer(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message != WM_COPYDATA)
        return DefWindowProcW(window, message, wParam, lParam);
    auto*       answer = reinterpret_cast<Answer*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    const auto* data   = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    answer->text.assign(static_cast<const char*>(data->lpData), data->cbData);
    answer->own      = data->dwData == 1;
    answer->received = true;
    return TRUE;
}

// Wine answers WM_GETICON only inside the window's process: kovi-window-reader-hook.dll, beside the reader, goes there
// as a message hook of the window's thread, reads the icons and compares them with the program's icon resource
int readIcon(HWND window)
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring library = path;
    library              = library.substr(0, library.find_last_of(L"\\/") + 1) + L"kovi-window-reader-hook.dll";
    HMODULE    hooks     = LoadLibraryW(library.c_str());
    const auto hook =
        hooks ? reinterpret_cast<HOOKPROC>(reinterpret_cast<void (*)()>(GetProcAddress(hooks, "koviWindowReaderHook")))
              : nullptr;
    if (!hook)
    {
        std::printf("cannot load %s\n", narrow(library).c_str());
        return 2;
    }
    WNDCLASSW receiverClass{};
    receiverClass.lpfnWndProc   = receiveAnswer;
    receiverClass.hInstance     = GetModuleHandleW(nullptr);
    receiverClass.lpszClassName = L"KoviWindowReaderAnswer";
    RegisterClassW(&receiverClass);
    HWND receiver = CreateWindowW(
        L"KoviWindowReaderAnswer", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, receiverClass.hInstance, nullptr);
    Answer answer;
    SetWindowLongPtrW(receiver, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&answer));

    HHOOK installed = SetWindowsHookExW(WH_GETMESSAGE, hook, hooks, GetWindowThreadProcessId(window, nullptr));
    PostMessageW(window, RegisterWindowMessageW(L"KoviWindowReaderIcon"), reinterpret_cast<WPARAM>(receiver), 0);
    const ULONGLONG deadline = GetTickCount64() + 10000;
    MSG             message;
    while (!answer.received && GetTickCount64() < deadline)
    {
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageW(&message);
        Sleep(20);
    }
    UnhookWindowsHookEx(installed);
    DestroyWindow(receiver);
    if (!answer.received)
    {
        std::printf("the window's program did not answer in 10 seconds: its thread ran no message hook\n");
        return 1;
    }
    std::printf("%s", answer.text.c_str());
    return answer.own ? 0 : 1;
}

int readTexts(HWND window)
{
    std::printf("window|%s\n", narrow(textOf(window)).c_str());
    for (HWND control : controlsOf(window))
    {
        if (!IsWindowVisible(control))
            continue;
        std::wstring text = textOf(control);
        for (std::size_t at = text.find(L"\r\n"); at != std::wstring::npos; at = text.find(L"\r\n", at))
            text.replace(at, 2, L"\\n");
        std::string line  = narrow(classOf(control)) + "|" + narrow(text);
        const auto  style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
        if (classOf(control) == L"Button" && (style == BS_AUTOCHECKBOX || style == BS_CHECKBOX ||
                                              style == BS_AUTORADIOBUTTON || style == BS_RADIOBUTTON))
        {
            DWORD_PTR checked = 0;
            SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 2000, &checked);
            line += checked == BST_CHECKED ? "|checked" : "|unchecked";
        }
        std::printf("%s\n", line.c_str());
    }
    return 0;
}

int readClient(HWND window)
{
    RECT  inside{};
    POINT corner{};
    if (!GetClientRect(window, &inside) || !ClientToScreen(window, &corner))
        return 1;
    std::printf("%ld,%ld,%ld,%ld\n", corner.x, corner.y, inside.right, inside.bottom);
    return 0;
}

int pressButton(HWND window, const std::wstring& text)
{
    for (HWND control : controlsOf(window))
    {
        if (classOf(control) == L"Button" && IsWindowVisible(control) && IsWindowEnabled(control) &&
            withoutMnemonic(textOf(control)) == text)
        {
            // A check box or a radio button is clicked, which turns it; a push button's click is what it tells
            // the dialog, which need not be the active window for it
            const auto style = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
            if (style == BS_AUTOCHECKBOX || style == BS_AUTORADIOBUTTON)
                SendMessageTimeoutW(control, BM_CLICK, 0, 0, SMTO_ABORTIFHUNG, 2000, nullptr);
            else
                PostMessageW(GetParent(control),
                             WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(control), BN_CLICKED),
                             reinterpret_cast<LPARAM>(control));
            std::printf("pressed '%s'\n", narrow(text).c_str());
            return 0;
        }
    }
    return 1;
}
int bringToFront(HWND window, const std::wstring& text)
{
    for (HWND control : controlsOf(window))
    {
        if (textOf(control) == text)
        {
            SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
            SetForegroundWindow(window);
            return 0;
        }
    }
    return 1;
}
// Windows keeps the id of the process that started each one, also after that one has ended
int readProcess(HWND window)
{
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    HANDLE          snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
    {
        if (entry.th32ProcessID == id)
        {
            std::printf("%lu %lu\n", id, entry.th32ParentProcessID);
            CloseHandle(snapshot);
            return 0;
        }
    }
    CloseHandle(snapshot);
    return 1;
}

// Without a shell between, so that the line reaches the program as it stands (an uninstaller's _?=FOLDER has no
// quotes around its spaces)
int run(std::wstring line)
{
    const std::string   shown = narrow(line);
    STARTUPINFOW        startup{};
    PROCESS_INFORMATION started{};
    startup.cb = sizeof(startup);
    if (!CreateProcessW(nullptr, line.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started))
    {
        std::printf("cannot start %s: error %lu\n", shown.c_str(), GetLastError());
        return 127;
    }
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD status = 1;
    GetExitCodeProcess(started.hProcess, &status);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return static_cast<int>(status);
}
} // namespace

// The arguments are read as Windows keeps them, in UTF-16: main's would be in the ANSI code page, which cannot hold
// every name a folder may have
int main()
{
    // Unbuffered, so that what it has said reaches the check also when its end is not its own
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    int        argc = 0;
    wchar_t**  argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    const auto arg  = [&](int index)
    {
        return index < argc ? std::wstring(argv[index]) : std::wstring();
    };
    const std::wstring command  = arg(1);
    const bool         withText = command == L"click" || command == L"front";
    if (!(withText && argc == 4) && !((command == L"icon" || command == L"texts" || command == L"client" ||
                                       command == L"process" || command == L"run") &&
                                      argc == 3))
    {
        std::printf("usage: kovi-window-reader icon|texts|client|process TITLE | "
                    "kovi-window-reader click|front TITLE TEXT | kovi-window-reader run COMMAND_LINE\n");
        return 2;
    }
    if (command == L"run")
        return run(arg(2));
    const std::vector<HWND> windows = windowsTitled(arg(2));
    if (windows.empty())
    {
        std::printf("no window titled '%s'\n", narrow(arg(2)).c_str());
        return 1;
    }
    int status = withText ? 1 : 0;
    for (HWND window : windows)
    {
        if (command == L"icon")
            status |= readIcon(window);
        else if (command == L"texts")
            readTexts(window);
        else if (command == L"client")
            status |= readClient(window);
        else if (command == L"process")
            status |= readProcess(window);
        else if (command == L"front" ? bringToFront(window, arg(3)) == 0 : pressButton(window, arg(3)) == 0)
            return 0;
    }
    if (withText)
        std::printf("no %s '%s' in '%s'\n",
                    command == L"click" ? "button" : "text",
                    narrow(arg(3)).c_str(),
                    narrow(arg(2)).c_str());
    return status;
}
