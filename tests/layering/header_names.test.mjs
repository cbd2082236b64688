// The header-name check on small source trees, each with the shared names it must report.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, mkdirSync, writeFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { sharedHeaderNames } from './header_names.mjs';

const cases = [
  {
    name: 'sources may share a name with a header, and headers differ by more than their folder',
    files: ['shell/event.h', 'shell/event.cpp', 'shell/facilities/event_commands.cpp', 'shell/facilities/event.cpp'],
    expect: [],
  },
  {
    name: 'a header name used in two folders of one layer',
    files: ['shell/event.h', 'shell/facilities/event.h'],
    expect: ['event.h: shell/event.h shell/facilities/event.h'],
  },
  {
    name: 'a header name used in two layers, and in three places',
    files: ['context/catalogue.h', 'shell/acl/catalogue.h', 'app/x/list.h', 'app/list.h', 'web/list.h'],
    expect: ['catalogue.h: context/catalogue.h shell/acl/catalogue.h', 'list.h: app/list.h app/x/list.h web/list.h'],
  },
];

for (const { name, files, expect } of cases) {
  test(name, () => {
    const root = mkdtempSync(path.join(tmpdir(), 'header-names-'));
    try {
      for (const relative of files) {
        mkdirSync(path.dirname(path.join(root, relative)), { recursive: true });
        writeFileSync(path.join(root, relative), '#pragma once\n');
      }
      assert.deepEqual(sharedHeaderNames(root), expect);
    } finally {
      rmSync(root, { recursive: true, force: true });
    }
  });
}
