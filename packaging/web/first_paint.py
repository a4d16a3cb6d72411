#!/usr/bin/python3
"""The time from a page's request to its window's first paint, in headless
Chromium: each editor's page against a bare Qt window built and linked the
same way (packaging/web/bare_window.cpp), in turns, several runs each; the
medians and their ratio. Nothing is kept between loads (no HTTP cache, no
service worker): each load fetches, compiles and starts its .wasm anew.

    cmake --build build/web --target BareWindow
    packaging/web/first_paint.py build/web build/web/page [RUNS]

The window's own note of its first paint (HostFiles::noteFirstPaint) sets
tarnveilPage.firstPaint on the page's clock, which starts at the request."""
import os
import shutil
import statistics
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, Server  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))


def bare_page(build, page, folder):
    """The page's folder with the bare window's page beside the editors'."""
    shutil.copytree(page, folder, dirs_exist_ok=True)
    for ending in ('js', 'wasm'):
        shutil.copy(os.path.join(build, 'bin', 'BareWindow.' + ending), folder)
    with open(os.path.join(HERE, 'page', 'editor.html.in')) as file:
        html = file.read()
    html = html.replace('@PROGRAM@', 'BareWindow').replace('@ID@', 'vessivar')
    with open(os.path.join(folder, 'bare.html'), 'w') as file:
        file.write(html.replace('@TITLE@', 'A bare Qt window'))


def first_paint(driver, url):
    driver.get(url)
    deadline = time.time() + 120
    while time.time() < deadline:
        painted = driver.execute_script(
            "return typeof tarnveilPage === 'undefined' ? null : tarnveilPage.firstPaint")
        if painted is not None:
            return painted
        time.sleep(0.02)
    raise RuntimeError('%s did not paint within 120 s' % url)


def main():
    build, page = sys.argv[1], sys.argv[2]
    runs = int(sys.argv[3]) if len(sys.argv) > 3 else 7
    pages = ['bare', 'vessivar', 'ombrith']
    times = {name: [] for name in pages}
    with tempfile.TemporaryDirectory(prefix='tarnveil-first-paint-') as folder:
        bare_page(build, page, folder)
        with Server(folder) as server, Browser() as browser:
            driver = browser.driver
            driver.execute_cdp_cmd('Network.enable', {})
            driver.execute_cdp_cmd('Network.setCacheDisabled', {'cacheDisabled': True})
            driver.execute_cdp_cmd('Network.setBypassServiceWorker', {'bypass': True})
            for name in pages:  # a first load of each, not counted
                first_paint(driver, server.url(name + '.html'))
            for run in range(runs):
                order = pages[run % 3:] + pages[:run % 3]
                for name in order:
                    times[name].append(first_paint(driver, server.url(name + '.html')))
    bare = statistics.median(times['bare'])
    print('%-9s %8s %8s %8s %7s' % ('page', 'median', 'min', 'max', '× bare'))
    for name in pages:
        median = statistics.median(times[name])
        print('%-9s %6.0f ms %5.0f ms %5.0f ms %6.2f×' % (
            name, median, min(times[name]), max(times[name]), median / bare))
    print('(%d runs each, medians; load %.2f)' % (runs, os.getloadavg()[0]))


if __name__ == '__main__':
    main()
