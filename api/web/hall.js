// The hall view page: follows the hall live over the control API with a read-only token
// (given after '#token=' in the address, which the browser never sends to the server).
'use strict';
(function () {
  const SVG = 'http://www.w3.org/2000/svg';
  const $ = (id) => document.getElementById(id);
  const token = new URLSearchParams(location.hash.slice(1)).get('token') || '';
  // The page speaks the tablet's language: Simplified Chinese for zh*, else English.
  const TEXTS = {
    en: { title: 'Hall view', connecting: 'Connecting…', seats: 'seats', present: 'present', speaking: 'Speaking',
          requesting: 'Requesting', activity: 'Sign-in and vote', nothing: 'Nothing is running.', expected: 'Expected',
          signedIn: 'Signed in', notSignedIn: 'Not signed in', voted: 'Voted', notVoted: 'Not voted',
          presentState: 'Present', absent: 'Absent', seatMap: 'Seat map of the hall', legend: 'Legend',
          linked: 'Linked', link: 'Link', notConnected: 'Not connected', mode: 'Mode', noSeats: 'No seats in the hall.',
          noToken: 'No token: open this page as …/#token=<hall view token>', unit: 'Unit', signIn: 'Sign-in', vote: 'Vote',
          states: { normal: 'present', absent: 'absent', requesting: 'requesting', speaking: 'speaking' },
          modes: { idle: 'Idle', signInCard: 'Card sign-in', signInKey: 'Key sign-in', voteCard: 'Card vote',
                   voteKey: 'Key vote', meeting: 'Meeting', addressConfiguration: 'Address configuration', other: 'Other' },
          links: { lost: 'lost', reconnecting: 'reconnecting', notConnected: 'not connected' } },
    zh: { title: '会场视图', connecting: '正在连接…', seats: '个座位', present: '人出席', speaking: '正在发言',
          requesting: '申请发言', activity: '签到和表决', nothing: '当前没有进行中的签到或表决。', expected: '应到',
          signedIn: '已签到', notSignedIn: '未签到', voted: '已表决', notVoted: '未表决',
          presentState: '出席', absent: '缺席', seatMap: '会场座位图', legend: '图例',
          linked: '已连接', link: '连接', notConnected: '未连接', mode: '模式', noSeats: '会场没有座位。',
          noToken: '没有令牌：请以 …/#token=<会场视图令牌> 打开此页面', unit: '单元', signIn: '签到', vote: '表决',
          states: { normal: '出席', absent: '缺席', requesting: '申请发言', speaking: '正在发言' },
          modes: { idle: '空闲', signInCard: '刷卡签到', signInKey: '按键签到', voteCard: '刷卡表决',
                   voteKey: '按键表决', meeting: '会议', addressConfiguration: '地址编排', other: '其他' },
          links: { lost: '中断', reconnecting: '正在重新连接', notConnected: '未连接' } },
  };
  const T = TEXTS[(navigator.language || 'en').toLowerCase().startsWith('zh') ? 'zh' : 'en'];
  document.documentElement.lang = T === TEXTS.zh ? 'zh-CN' : 'en';
  document.title = T.title;
  for (const e of document.querySelectorAll('[data-t]')) e.textContent = T[e.getAttribute('data-t')];
  for (const e of document.querySelectorAll('[data-t-label]')) e.setAttribute('aria-label', T[e.getAttribute('data-t-label')]);
  let units = { units: [], listA: [], listB: [], hall: { width: 0, height: 0 } };
  let nextId = 1;
  let socket = null;
  let retryMs = 1000;
  let refused = false;

  function el(name, attrs, parent) {
    const e = document.createElementNS(SVG, name);
    for (const k in attrs) e.setAttribute(k, attrs[k]);
    if (parent) parent.appendChild(e);
    return e;
  }

  function text(node, value) { node.textContent = value == null ? '' : String(value); }

  // Glyphs drawn inside the body: a microphone with sound waves, a raised hand (a bar with a
  // knob), a plain microphone.
  function glyph(state, g, cx, cy, s) {
    if (state === 'speaking') {
      el('rect', { class: 'glyph', x: cx - s * 0.18, y: cy - s * 0.5, width: s * 0.36, height: s * 0.65, rx: s * 0.18 }, g);
      el('path', { class: 'glyph', d: `M${cx - s * 0.7} ${cy - s * 0.3} a ${s * 0.9} ${s * 0.9} 0 0 0 0 ${s * 0.6} h ${s * 0.12} a ${s * 0.75} ${s * 0.75} 0 0 1 0 ${-s * 0.6} z` +
        `M${cx + s * 0.7} ${cy - s * 0.3} a ${s * 0.9} ${s * 0.9} 0 0 1 0 ${s * 0.6} h ${-s * 0.12} a ${s * 0.75} ${s * 0.75} 0 0 0 0 ${-s * 0.6} z` }, g);
      el('rect', { class: 'glyph', x: cx - s * 0.05, y: cy + s * 0.15, width: s * 0.1, height: s * 0.3 }, g);
    } else if (state === 'requesting') {
      el('path', { class: 'glyph', d: `M${cx} ${cy - s * 0.55} l ${s * 0.45} ${s * 0.5} h ${-s * 0.25} v ${s * 0.5} h ${-s * 0.4} v ${-s * 0.5} h ${-s * 0.25} z` }, g);
    } else {
      el('rect', { class: 'glyph', x: cx - s * 0.15, y: cy - s * 0.45, width: s * 0.3, height: s * 0.55, rx: s * 0.15 }, g);
      el('rect', { class: 'glyph', x: cx - s * 0.04, y: cy + s * 0.1, width: s * 0.08, height: s * 0.3 }, g);
    }
  }

  function drawMap() {
    const svg = $('map');
    while (svg.firstChild) svg.removeChild(svg.firstChild);
    // Units without a seat on the map (no rectangle) are in the lists only.
    const list = (units.units || []).filter((u) => Array.isArray(u.rect));
    let w = units.hall.width || 0, h = units.hall.height || 0;
    for (const u of list) { w = Math.max(w, u.rect[2]); h = Math.max(h, u.rect[3]); }
    svg.setAttribute('viewBox', `0 0 ${Math.max(w, 100)} ${Math.max(h, 100)}`);
    svg.setAttribute('preserveAspectRatio', 'xMidYMin meet');
    // A narrow page gives the map the height of the hall at the page's width (see hall.css).
    svg.style.setProperty('--hall-ratio', `${Math.max(w, 100)} / ${Math.max(h, 100)}`);
    let present = 0;
    for (const u of list) {
      if (u.present) present++;
      const [l, t, r, b] = u.rect;
      const sw = Math.max(r - l, 20), sh = Math.max(b - t, 20);
      const g = el('g', { class: `seat ${u.state}`, 'data-address': u.address, 'data-state': u.state, role: 'img',
                          'aria-label': `${u.label || u.address} ${u.member || ''}: ${T.states[u.state] || u.state}` }, svg);
      const plateH = sh * 0.27, bandTop = sh * 0.75;
      el('rect', { class: 'body', x: l, y: t, width: sw, height: sh, rx: 6 }, g);
      el('rect', { class: 'plate', x: l + 1, y: t + 1, width: sw - 2, height: plateH }, g);
      el('rect', { class: 'band', x: l + 1, y: t + bandTop, width: sw - 2, height: sh - bandTop - 1 }, g);
      el('rect', { class: 'edge', x: l, y: t, width: sw, height: sh, rx: 6 }, g);
      glyph(u.state, g, l + sw / 2, t + plateH + (bandTop - plateH) / 2, (bandTop - plateH) * 0.8);
      const label = el('text', { class: 'label', x: l + 5, y: t + plateH - 4 }, g);
      text(label, u.label || u.address);
      const name = el('text', { class: 'name', x: l + sw / 2, y: t + sh - 5, 'text-anchor': 'middle' }, g);
      const full = u.member || `${T.unit} ${u.address}`;
      text(name, full);
      // A long name is drawn narrower to fit its band rather than cut.
      if (full.length > Math.floor((sw - 8) / 6.5)) {
        name.setAttribute('textLength', sw - 8);
        name.setAttribute('lengthAdjust', 'spacingAndGlyphs');
      }
      const title = el('title', {}, g);
      text(title, `${u.member || T.unit + ' ' + u.address} (${u.address}): ${T.states[u.state] || u.state}`);
    }
    text($('seat-count'), list.length);
    text($('present-count'), present);
    text($('message'), list.length ? '' : T.noSeats);
  }

  function nameOf(address) {
    const u = (units.units || []).find((x) => x.address === address);
    return u ? `${u.label || address} ${u.member || T.unit + ' ' + address}` : `${T.unit} ${address}`;
  }

  function fillList(id, countId, addresses) {
    const ol = $(id);
    while (ol.firstChild) ol.removeChild(ol.firstChild);
    for (const a of addresses) {
      const li = document.createElement('li');
      li.setAttribute('data-address', a);
      text(li, nameOf(a));
      ol.appendChild(li);
    }
    text($(countId), addresses.length);
  }

  function showUnits(data) {
    units = data;
    drawMap();
    // A unit in both lists is requesting, as on its seat.
    const b = data.listB || [];
    fillList('speaking', 'speaking-count', (data.listA || []).filter((a) => !b.includes(a)));
    fillList('requesting', 'requesting-count', b);
  }

  function showActivity(kind, data) {
    if (!data || !data.running) {
      const other = kind === 'signIn' ? lastVote : lastSign;
      if (other && other.running) return;
      $('activity-counts').hidden = true;
      $('activity-none').hidden = false;
      return;
    }
    $('activity-counts').hidden = false;
    $('activity-none').hidden = true;
    const sign = kind === 'signIn';
    text($('activity-name'), `${sign ? T.signIn : T.vote}: ${data.name || data.item}`);
    text($('label-done'), sign ? T.signedIn : T.voted);
    text($('label-missing'), sign ? T.notSignedIn : T.notVoted);
    text($('count-expected'), data.expected);
    text($('count-done'), sign ? data.signed : data.voted);
    text($('count-missing'), sign ? data.notSigned : data.notVoted);
  }
  let lastSign = null, lastVote = null;

  function showLink(link) {
    const pill = $('link');
    const ok = link.state === 'connected' || link.state === 'simulation';
    pill.className = 'pill ' + (ok ? 'ok' : 'bad');
    text(pill, ok ? `${T.linked}${link.interface ? ' · ' + link.interface : ''}` : `${T.link}: ${T.links[link.state] || link.state}`);
  }

  function showMode(mode) { text($('mode'), `${T.mode}: ${T.modes[mode.name] || mode.name}`); }

  function showState(s) {
    showUnits(s);
    showLink(s.link);
    showMode(s.workMode);
    lastSign = s.signIn; lastVote = s.vote;
    showActivity(s.vote && s.vote.running ? 'vote' : 'signIn', s.vote && s.vote.running ? s.vote : s.signIn);
    document.body.setAttribute('data-ready', '1');
  }

  function send(method, params) {
    const id = nextId++;
    socket.send(JSON.stringify({ id, method, params: params || {} }));
    return id;
  }

  function connect() {
    if (!token) { text($('link'), T.noToken); return; }
    const scheme = location.protocol === 'https:' ? 'wss:' : 'ws:';
    socket = new WebSocket(`${scheme}//${location.host}/api`);
    let authId = 0, stateId = 0;
    socket.onopen = () => { retryMs = 1000; authId = send('authenticate', { token }); };
    socket.onmessage = (ev) => {
      let m;
      try { m = JSON.parse(ev.data); } catch (e) { return; }
      if (m.event) {
        if (m.event === 'units') showUnits(m.data);
        else if (m.event === 'signIn') { lastSign = m.data; showActivity('signIn', m.data); }
        else if (m.event === 'vote') { lastVote = m.data; showActivity('vote', m.data); }
        else if (m.event === 'link') showLink(m.data);
        else if (m.event === 'workMode') showMode(m.data);
        return;
      }
      if (m.error) {
        // A refused token stays refused: the page does not try it again and again.
        if (m.id === authId) refused = true;
        text($('link'), m.error.message);
        $('link').className = 'pill bad';
        return;
      }
      if (m.id === authId) stateId = send('state');
      else if (m.id === stateId) showState(m.result);
    };
    socket.onclose = () => {
      $('link').className = 'pill bad';
      if (refused) return;
      text($('link'), T.notConnected);
      setTimeout(connect, retryMs);
      retryMs = Math.min(retryMs * 2, 15000);
    };
  }

  connect();
})();
