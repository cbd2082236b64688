// The include-direction check on small source trees: one tree per case, each with the
// crossings the check must report, exactly.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { crossings } from './include_directions.mjs';

const cases = [
  {
    name: 'each layer may include itself and the layers below',
    files: {
      'base/result.h': '#include "base/other.h"\n',
      'web/url.cpp': '#include "web/url.h"\n#include "base/result.h"\n',
      'shell/app.cpp': '#include "shell/app.h"\n#include "web/url.h"\n#include "base/result.h"\n',
      'context/grants.cpp': '#include "context/grants.h"\n#include "shell/app.h"\n#include "web/url.h"\n',
      'app/setup.cpp': '#include "app/setup.h"\n#include "context/grants.h"\n#include "shell/app.h"\n',
      'main.cpp': '#include "app/startup.h"\n',
    },
    expect: [],
  },
  {
    name: 'base includes nothing of ours',
    files: { 'base/result.h': '#pragma once\n#include "web/url.h"\n#include <string>\n' },
    expect: ['base/result.h:2: includes web/url.h, but src/base may include nothing of ours but base'],
  },
  {
    name: 'web includes only base',
    files: { 'web/url.cpp': '#include "base/result.h"\n#include "shell/app.h"\n' },
    expect: ['web/url.cpp:2: includes shell/app.h, but src/web may include base, web'],
  },
  {
    name: 'the shell includes neither the context nor the application',
    files: {
      'shell/win/icon.cpp': '#include "context/default_window_icon.h"\n',
      'shell/facilities/menu.cpp': '// a comment first\n#include "app/setup.h"\n',
    },
    expect: [
      'shell/facilities/menu.cpp:2: includes app/setup.h, but src/shell may include base, web, shell',
      'shell/win/icon.cpp:1: includes context/default_window_icon.h, but src/shell may include base, web, shell',
    ],
  },
  {
    name: 'the context does not include the application',
    files: { 'context/grants.cpp': '#include "app/navigate.h"\n' },
    expect: ['context/grants.cpp:1: includes app/navigate.h, but src/context may include base, web, shell, context'],
  },
  {
    name: 'a backend does not include the App',
    files: {
      'shell/gtk/windows.cpp': '#include "shell/backend.h"\n#include "shell/app.h"\n',
      'shell/fake/backend.cpp': '#include "shell/app.h"\n',
      'shell/bridge.cpp': '#include "shell/app.h"\n',
    },
    expect: [
      'shell/fake/backend.cpp:1: includes shell/app.h, but the backend shell/fake knows the shell through its backend interface only',
      'shell/gtk/windows.cpp:2: includes shell/app.h, but the backend shell/gtk knows the shell through its backend interface only',
    ],
  },
  {
    name: 'a relative path is judged by the file it names',
    files: {
      'context/icon.h': '#pragma once\n',
      'shell/win/icon.cpp': '#include "../../context/icon.h"\n#include "icon_local.h"\n',
      'shell/win/icon_local.h': '#pragma once\n',
    },
    expect: ['shell/win/icon.cpp:1: includes context/icon.h, but src/shell may include base, web, shell'],
  },
  {
    name: 'angle brackets around a layer are ours; system and generated headers are not',
    files: {
      'web/regexp.cpp': '#include <jsc/jsc.h>\n#include "build_settings.h"\n#  include <shell/app.h>\n',
    },
    expect: ['web/regexp.cpp:3: includes shell/app.h, but src/web may include base, web'],
  },
];

for (const { name, files, expect } of cases) {
  test(name, () => {
    const root = mkdtempSync(path.join(tmpdir(), 'include-directions-'));
    try {
      for (const [relative, text] of Object.entries(files)) {
        mkdirSync(path.dirname(path.join(root, relative)), { recursive: true });
        writeFileSync(path.join(root, relative), text);
      }
      assert.deepEqual(crossings(root), expect);
    } finally {
      rmSync(root, { recursive: true, force: true });
    }
  });
}
